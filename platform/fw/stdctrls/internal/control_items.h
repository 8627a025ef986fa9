#pragma once

// The items of a list control as a string list: the strings and their objects are kept here and
// every change is passed at once to the control's widget through a sink (insert, remove, replace,
// clear), so the widget keeps its own selection of the items that stay.

#include "platform/fw/string_list.h"

#include <functional>
#include <vector>

namespace stdctrls_internal {

struct TItemSink
{
    std::function<void(Integer Index, const QString &Text)> Insert;
    std::function<void(Integer Index)> Remove;
    std::function<void(Integer Index, const QString &Text)> Replace;
    std::function<void()> Clear;
};

class TControlItems final : public TStrings
{
public:
    explicit TControlItems(TItemSink Sink)
        : FSink(std::move(Sink))
    {}

    /// A sorted list places added strings by their text (without regard to case) and refuses
    /// Insert.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);

    Integer Add(const QString &S) override;
    void Insert(Integer Index, const QString &S) override;
    void Delete(Integer Index) override;
    void Clear() override;
    Integer IndexOf(const QString &S) const override;

protected:
    QString Get(Integer Index) const override;
    Integer GetCount() const override { return static_cast<Integer>(FStrings.size()); }
    TObject *GetObject(Integer Index) const override;
    void Put(Integer Index, const QString &S) override;
    void PutObject(Integer Index, TObject *AObject) override;
    bool KeepsOwnOrder() const override { return FSorted; }

private:
    void CheckIndex(Integer Index) const;
    void InsertAt(Integer Index, const QString &S);

    TItemSink FSink;
    QStringList FStrings;
    std::vector<TObject *> FObjects;
    bool FSorted = false;
};

} // namespace stdctrls_internal
