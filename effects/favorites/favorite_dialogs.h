#pragma once

// The effect dialogs as the favourites open them: the kind's dialog with its controls filled
// from the parameters instead of the stored values. The run time shows it with its preview and
// stores what OK confirms as the effect's values; the favourites editor shows it without
// preview, stores nothing, and takes the parameter text back from the controls.

#include "effects/favorites/favorite_params.h"

#include <QString>

#include <optional>

class TCustomForm;

class IFavoriteDialogs
{
public:
    virtual ~IFavoriteDialogs() = default;

    /// Shows the kind's dialog over Owner filled from Params; on OK stores its values as the
    /// effect's stored values (as the effect's own command does) and returns true. A preview
    /// still playing when the dialog closes is stopped by the caller.
    virtual bool RunAndStore(Integer Kind, const TFavoriteParamArray &Params, TCustomForm *Owner)
        = 0;

    /// Shows the kind's dialog over Owner without its preview, filled from Params; on OK the
    /// controls' values joined by "," in parameter order (a slider's value, an edit box's text
    /// as typed). Nothing is stored.
    virtual std::optional<QString>
    EditParameters(Integer Kind, const TFavoriteParamArray &Params, TCustomForm *Owner) = 0;
};
