#pragma once

// The effect dialogs as the favourites open them: the effect's dialog with its controls filled
// from the favourite's parameters instead of the stored values. The run time shows it with its preview and
// stores what OK confirms as the effect's values; the favourites editor shows it without
// preview, stores nothing, and takes the parameter text back from the controls.

#include "effects/dialogs/effect_table.h"

#include <QString>

#include <optional>

class TCustomForm;

class IFavoriteDialogs
{
public:
    virtual ~IFavoriteDialogs() = default;

    /// Shows the effect's dialog over Owner filled from Values (in its rows' order); on OK
    /// stores its values as the effect's stored values (as the effect's own command does) and
    /// returns true. A preview still playing when the dialog closes is stopped by the caller.
    virtual bool RunAndStore(TEffectKind Kind, const TEffectValues &Values, TCustomForm *Owner) = 0;

    /// Shows the effect's dialog over Owner without its preview, filled from Values; on OK the
    /// controls' values joined by "," in parameter order (a slider's value, an edit box's text
    /// as typed). Nothing is stored.
    virtual std::optional<QString>
    EditParameters(TEffectKind Kind, const TEffectValues &Values, TCustomForm *Owner) = 0;
};
