#include "effects/favorites/favorite_effect_dialogs.h"

#include "effects/dialogs/effect_kinds.h"
#include "effects/favorites/favorite_kinds.h"
#include "effects/frame/effect_form.h"
#include "effects/slider/image_slider.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"

#include <QStringList>

namespace {

/// The kind's dialog over Owner, filled with the kind's first parameters.
TOwnedPtr<TEffectForm> MakeDialog(Integer Kind,
                                  const TFavoriteParamArray &Params,
                                  TCustomForm *Owner,
                                  IEffectPreviewHost *Host)
{
    const TFavoriteKind &kind = FavoriteKind(Kind);
    if (kind.Dialog == NoEffectDialog) {
        return nullptr;
    }
    TOwnedPtr<TEffectForm> form(
        CreateEffectForm(static_cast<TEffectKind>(kind.Dialog), Owner, Host));
    CentreOn(*form, Owner);
    form->SetValues(std::vector<Integer>(
        Params.begin(), Params.begin() + std::min(kind.ParamCount, form->ParamCount())));
    return form;
}

} // namespace

TFavoriteEffectDialogs::TFavoriteEffectDialogs(IEffectPreviewHost *PreviewHost)
    : FPreviewHost(PreviewHost)
{}

bool TFavoriteEffectDialogs::RunAndStore(Integer Kind,
                                         const TFavoriteParamArray &Params,
                                         TCustomForm *Owner)
{
    TOwnedPtr<TEffectForm> form = MakeDialog(Kind, Params, Owner, FPreviewHost);
    if (!form || RunModalDialog(*form) != mrOk) {
        return false;
    }
    form->StoreParams();
    return true;
}

std::optional<QString> TFavoriteEffectDialogs::EditParameters(Integer Kind,
                                                              const TFavoriteParamArray &Params,
                                                              TCustomForm *Owner)
{
    TOwnedPtr<TEffectForm> form = MakeDialog(Kind, Params, Owner, nullptr);
    if (!form || RunModalDialog(*form) != mrOk) {
        return std::nullopt;
    }
    // A slider gives its value; a box without a slider gives its text as typed, also when that
    // is empty or out of range: the text shows what was typed, and running the favourite reports
    // a piece that is no number instead of quietly using another value.
    QStringList items;
    for (Integer i = 0; i < form->ParamCount(); ++i) {
        items.append(form->Slider(i) != nullptr ? QString::number(form->Slider(i)->Value())
                                                : form->Edit(i)->Text());
    }
    return items.join(QLatin1Char(','));
}
