#pragma once

// The helper objects that hold one concern's state for the main window (the effect preview, the
// favourites at run time, the status display's guards): each is made the first time its concern
// asks for it, lives as long as the window and is freed with it, last made first.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class TMainForm;

/// The base of a concern's helper; it is made with the window it serves.
class TFormConcern
{
public:
    virtual ~TFormConcern() = default;
};

class TFormConcerns
{
public:
    TFormConcerns() = default;
    ~TFormConcerns()
    {
        while (!FItems.empty()) {
            FItems.pop_back();
        }
    }
    TFormConcerns(const TFormConcerns &) = delete;
    TFormConcerns &operator=(const TFormConcerns &) = delete;

    /// The helper of class T (constructed from the window on first use).
    template<class T>
    T &Get(TMainForm &Form)
    {
        static_assert(std::is_base_of_v<TFormConcern, T>);
        for (auto &item : FItems) {
            if (item.first == std::type_index(typeid(T))) {
                return static_cast<T &>(*item.second);
            }
        }
        auto made = std::make_unique<T>(Form);
        T &result = *made;
        FItems.emplace_back(std::type_index(typeid(T)), std::move(made));
        return result;
    }

private:
    std::vector<std::pair<std::type_index, std::unique_ptr<TFormConcern>>> FItems;
};
