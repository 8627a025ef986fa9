#include "platform/fw/stdctrls/internal/control_items.h"

#include "platform/fw/exceptions.h"

#include <algorithm>

namespace stdctrls_internal {

void TControlItems::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= GetCount()) {
        Error(SListIndexError, Index);
    }
}

void TControlItems::SetSorted(bool Value)
{
    if (FSorted == Value) {
        return;
    }
    FSorted = Value;
    if (!Value || FStrings.size() < 2) {
        return;
    }
    // Sort the strings with their objects, then show them again.
    std::vector<Integer> order(FStrings.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<Integer>(i);
    }
    std::stable_sort(order.begin(), order.end(), [this](Integer A, Integer B) {
        return CompareStrings(FStrings[A], FStrings[B]) < 0;
    });
    QStringList strings;
    std::vector<TObject *> objects;
    for (Integer i : order) {
        strings.append(FStrings[i]);
        objects.push_back(FObjects[static_cast<size_t>(i)]);
    }
    FStrings = strings;
    FObjects = objects;
    FSink.Clear();
    for (Integer i = 0; i < GetCount(); ++i) {
        FSink.Insert(i, FStrings[i]);
    }
}

void TControlItems::InsertAt(Integer Index, const QString &S)
{
    FStrings.insert(Index, S);
    FObjects.insert(FObjects.begin() + Index, nullptr);
    FSink.Insert(Index, S);
}

Integer TControlItems::Add(const QString &S)
{
    if (!FSorted) {
        const Integer index = GetCount();
        InsertAt(index, S);
        return index;
    }
    // After the equal ones, so equal strings keep the order they came in.
    Integer index = 0;
    while (index < GetCount() && CompareStrings(FStrings[index], S) <= 0) {
        ++index;
    }
    InsertAt(index, S);
    return index;
}

void TControlItems::Insert(Integer Index, const QString &S)
{
    if (FSorted) {
        Error(SSortedListError, 0);
    }
    if (Index < 0 || Index > GetCount()) {
        Error(SListIndexError, Index);
    }
    InsertAt(Index, S);
}

void TControlItems::Delete(Integer Index)
{
    CheckIndex(Index);
    FStrings.removeAt(Index);
    FObjects.erase(FObjects.begin() + Index);
    FSink.Remove(Index);
}

void TControlItems::Clear()
{
    FStrings.clear();
    FObjects.clear();
    FSink.Clear();
}

Integer TControlItems::IndexOf(const QString &S) const
{
    for (Integer i = 0; i < GetCount(); ++i) {
        if (CompareStrings(FStrings[i], S) == 0) {
            return i;
        }
    }
    return -1;
}

QString TControlItems::Get(Integer Index) const
{
    CheckIndex(Index);
    return FStrings[Index];
}

TObject *TControlItems::GetObject(Integer Index) const
{
    CheckIndex(Index);
    return FObjects[static_cast<size_t>(Index)];
}

void TControlItems::Put(Integer Index, const QString &S)
{
    CheckIndex(Index);
    if (FSorted) {
        TObject *object = FObjects[static_cast<size_t>(Index)];
        Delete(Index);
        PutObject(Add(S), object);
        return;
    }
    FStrings[Index] = S;
    FSink.Replace(Index, S);
}

void TControlItems::PutObject(Integer Index, TObject *AObject)
{
    CheckIndex(Index);
    FObjects[static_cast<size_t>(Index)] = AObject;
}

} // namespace stdctrls_internal
