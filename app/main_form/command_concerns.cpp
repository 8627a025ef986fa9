// The collector of the main window's command concerns: one line per concern file. The concern's
// file defines <Name>CommandBindings().

#include "app/main_form/command_bindings.h"

// The order here is the order of the joined list, which the binder walks from front to back. Each
// name is pasted into a function name and must match it exactly: View stands for
// ViewCommandBindings.
#define QUILLON_COMMAND_CONCERNS(X)                                                                \
    X(Transport)                                                                                   \
    X(View)                                                                                        \
    X(Help)                                                                                        \
    X(Effects)                                                                                     \
    X(Recording)                                                                                   \
    X(Markers)                                                                                     \
    X(Tools)                                                                                       \
    X(Favorites)                                                                                   \
    X(Document)                                                                                    \
    X(Edit)                                                                                        \
    X(Selection)

// A listed concern whose function is defined nowhere fails at link time, because its address is
// taken below.
#define QUILLON_DECLARE_CONCERN(Name) TCommandBindings Name##CommandBindings();
QUILLON_COMMAND_CONCERNS(QUILLON_DECLARE_CONCERN)
#undef QUILLON_DECLARE_CONCERN

TCommandBindings AllCommandBindings()
{
    TCommandBindings all;
    // The list expands to function pointers, &TransportCommandBindings, &ViewCommandBindings and
    // so on; a braced list allows the comma after the last one.
    for (TCommandBindings (*concern)() : {
#define QUILLON_LIST_CONCERN(Name) &Name##CommandBindings,
             QUILLON_COMMAND_CONCERNS(QUILLON_LIST_CONCERN)
#undef QUILLON_LIST_CONCERN
         }) {
        TCommandBindings bindings = concern();
        // Appending keeps each concern's own order. Names are not compared here, so a duplicate
        // passes through to the binder.
        all.insert(all.end(), bindings.begin(), bindings.end());
    }
    return all;
}
