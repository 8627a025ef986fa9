#pragma once

// The favourites' effect dialogs over the dialog frame: the effect's dialog is made with the
// frame's table, centred over its owner, filled through SetValues (never LoadParams) and run
// modally.

#include "effects/favorites/favorite_dialogs.h"
#include "platform/fw/forms/form_types.h"

#include <functional>

class IEffectPreviewHost;
class TCustomForm;
class TEffectForm;

class TFavoriteEffectDialogs : public IFavoriteDialogs
{
public:
    /// PreviewHost serves the run time's dialogs (null: no Preview button there either).
    explicit TFavoriteEffectDialogs(IEffectPreviewHost *PreviewHost);

    bool RunAndStore(TEffectKind Kind, const TEffectValues &Values, TCustomForm *Owner) override;
    std::optional<QString>
    EditParameters(TEffectKind Kind, const TEffectValues &Values, TCustomForm *Owner) override;

private:
    IEffectPreviewHost *FPreviewHost;
};
