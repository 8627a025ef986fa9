#include "effects/favorites/favorite_effect_dialogs.h"

#include "effects/dialogs/effect_kinds.h"
#include "effects/frame/effect_form.h"
#include "effects/slider/image_slider.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"

#include <QStringList>

namespace {

/// The effect's dialog over Owner, filled with the values its rows take.
TOwnedPtr<TEffectForm> MakeDialog(TEffectKind Kind,
                                  const TEffectValues &Values,
                                  TCustomForm *Owner,
                                  IEffectPreviewHost *Host)
{
    TOwnedPtr<TEffectForm> form(CreateEffectForm(Kind, Owner, Host));
    CentreOn(*form, Owner);
    const auto count = std::min(Values.size(), static_cast<std::size_t>(form->ParamCount()));
    form->SetValues(std::vector<Integer>(Values.begin(), Values.begin() + count));
    return form;
}

} // namespace

TFavoriteEffectDialogs::TFavoriteEffectDialogs(IEffectPreviewHost *PreviewHost)
    : FPreviewHost(PreviewHost)
{}

bool TFavoriteEffectDialogs::RunAndStore(TEffectKind Kind,
                                         const TEffectValues &Values,
                                         TCustomForm *Owner)
{
    TOwnedPtr<TEffectForm> form = MakeDialog(Kind, Values, Owner, FPreviewHost);
    if (RunModalDialog(*form) != mrOk) {
        return false;
    }
    form->StoreParams();
    return true;
}

std::optional<QString> TFavoriteEffectDialogs::EditParameters(TEffectKind Kind,
                                                              const TEffectValues &Values,
                                                              TCustomForm *Owner)
{
    TOwnedPtr<TEffectForm> form = MakeDialog(Kind, Values, Owner, nullptr);
    if (RunModalDialog(*form) != mrOk) {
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
