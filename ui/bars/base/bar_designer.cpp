// The selectable-object look-ups, and the designer of the managers that are designed.

#include "ui/bars/base/bar_designer.h"

#include <cstddef>

namespace {

IqxBarDesigner *GDesignTimeDesigner = nullptr;

} // namespace

IqxBarSelectableItem *QuerySelectableItem(TObject *AObject)
{
    // The object's run-time type decides, as TObject itself need not derive from the interface;
    // null gives null.
    return dynamic_cast<IqxBarSelectableItem *>(AObject);
}

void RemoveNonSelectableObjects(std::vector<TObject *> &AList)
{
    // Runs from the end, so an erase shifts only entries already checked; an empty list stops at
    // the first test.
    for (auto i = AList.size(); i-- > 0;) {
        if (!SupportsSelectableItem(AList[i])) {
            AList.erase(AList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

IqxBarDesigner *DesignTimeDesigner()
{
    return GDesignTimeDesigner;
}

void SetDesignTimeDesigner(IqxBarDesigner *ADesigner)
{
    GDesignTimeDesigner = ADesigner;
}
