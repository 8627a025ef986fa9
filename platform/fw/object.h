#pragma once

// The root object and class references.
//
// Every framework class names itself and its parent with FW_CLASS, which gives it a class
// reference (`TClass`, a pointer to its one TMetaClass): the class name, the parent class,
// InheritsFrom and a virtual constructor. Class references are what painter classes, item
// classes and the registries of the program pass around; `TClassOf<TBase>` is a class
// reference known to be TBase or a descendant, whose Create builds an object of the referenced
// class through the constructor signature of TBase's family.
//
// A family is the set of classes sharing one constructor signature, declared once at its root
// with `using TConstructorArgs = TCtorArgs<...>;` (TObject: no arguments; TComponent: the
// owner; TCollectionItem: the collection). A class that cannot be built with its family's
// arguments (abstract, or without such a public constructor) is a class reference that
// refuses Create.
//
// The class registry maps names to class references for lookups by name (RegisterClass,
// GetClass, FindClass); names compare without regard to case.
//
// Objects are released with Free (or FreeAndNil, or a TOwnedPtr), which runs
// BeforeDestruction while the whole object is still alive and then deletes it.

#include "platform/win/types.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <typeinfo>

class TObject;
class TMetaClass;
using TClass = const TMetaClass *;

/// The parameter list of a family's virtual constructor.
template<class... A>
struct TCtorArgs
{};

class TMetaClass
{
public:
    using TErasedFactory = void (*)();

    TMetaClass(const char *Name, TClass Parent, TErasedFactory Factory, const std::type_info &Args);
    TMetaClass(const TMetaClass &) = delete;
    TMetaClass &operator=(const TMetaClass &) = delete;

    QString ClassName() const { return QString::fromLatin1(FName); }
    bool ClassNameIs(QStringView Name) const;
    TClass ClassParent() const { return FParent; }
    /// Whether this class is Other or descends from it.
    bool InheritsFrom(TClass Other) const;
    /// Whether Create can build an object of this class.
    bool CanCreate() const { return FFactory != nullptr; }

    /// Builds an object of this class with the constructor of Base's family. Raises EInvalidCast
    /// when this class is not Base or a descendant, EInvalidOperation when it cannot be built.
    template<class Base, class... A>
    Base *Create(A &&...Args) const
    {
        static_assert(std::is_base_of_v<TObject, Base>);
        return static_cast<Base *>(CreateFor(
            Base::StaticClass(), typename Base::TConstructorArgs{}, std::forward<A>(Args)...));
    }

private:
    template<class... P, class... A>
    TObject *CreateFor(TClass Base, TCtorArgs<P...>, A &&...Args) const
    {
        CheckCreate(Base, typeid(TCtorArgs<P...>));
        auto factory = reinterpret_cast<TObject *(*)(P...)>(FFactory);
        return factory(std::forward<A>(Args)...);
    }
    void CheckCreate(TClass Base, const std::type_info &Args) const;

    const char *FName;
    TClass FParent;
    TErasedFactory FFactory;
    const std::type_info *FArgs;
};

namespace fw_detail {

template<class T, class... P>
TObject *Construct(P... Args)
{
    return new T(Args...);
}

template<class T, class... P>
TMetaClass::TErasedFactory FactoryOf(TCtorArgs<P...>)
{
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, P...>) {
        return reinterpret_cast<TMetaClass::TErasedFactory>(&Construct<T, P...>);
    } else {
        return nullptr;
    }
}

} // namespace fw_detail

/// Names a framework class and its parent; place it first in the class body.
#define FW_CLASS(ClassName_, Parent_)                                                              \
public:                                                                                            \
    using inherited = Parent_;                                                                     \
    static TClass StaticClass()                                                                    \
    {                                                                                              \
        static const TMetaClass meta(                                                              \
            #ClassName_,                                                                           \
            Parent_::StaticClass(),                                                                \
            fw_detail::FactoryOf<ClassName_>(ClassName_::TConstructorArgs{}),                      \
            typeid(ClassName_::TConstructorArgs));                                                 \
        return &meta;                                                                              \
    }                                                                                              \
    TClass ClassType() const override                                                              \
    {                                                                                              \
        return StaticClass();                                                                      \
    }                                                                                              \
                                                                                                   \
private:

class TObject
{
public:
    using TConstructorArgs = TCtorArgs<>;

    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;

    static TClass StaticClass();
    virtual TClass ClassType() const;
    QString ClassName() const;
    bool ClassNameIs(QStringView Name) const;
    TClass ClassParent() const;
    bool InheritsFrom(TClass AClass) const;

    /// Runs BeforeDestruction, then deletes the object.
    void Free();

protected:
    /// Called by Free while the object is still whole, before any destructor runs.
    virtual void BeforeDestruction() {}
};

/// Frees Obj (when not null) and clears the reference first, as the framework's FreeAndNil.
template<class T>
void FreeAndNil(T *&Obj)
{
    static_assert(std::is_base_of_v<TObject, T>);
    T *tmp = Obj;
    Obj = nullptr;
    if (tmp != nullptr) {
        tmp->Free();
    }
}

struct TObjectDeleter
{
    void operator()(TObject *Obj) const
    {
        if (Obj != nullptr) {
            Obj->Free();
        }
    }
};

/// A framework object owned through a unique pointer that releases it with Free.
template<class T>
using TOwnedPtr = std::unique_ptr<T, TObjectDeleter>;

/// A class reference that is TBase or one of its descendants.
template<class TBase>
class TClassOf
{
public:
    TClassOf() = default;
    TClassOf(std::nullptr_t) {}
    /// From an untyped reference; raises EInvalidCast when AClass does not descend from TBase.
    TClassOf(TClass AClass)
        : FClass(Checked(AClass))
    {}
    /// The class reference of a known class.
    template<class T, std::enable_if_t<std::is_base_of_v<TBase, T>, int> = 0>
    static TClassOf Of()
    {
        TClassOf c;
        c.FClass = T::StaticClass();
        return c;
    }

    TClass Class() const { return FClass; }
    operator TClass() const { return FClass; }
    const TMetaClass *operator->() const { return FClass; }
    explicit operator bool() const { return FClass != nullptr; }

    template<class... A>
    TBase *Create(A &&...Args) const
    {
        return FClass->template Create<TBase>(std::forward<A>(Args)...);
    }

    friend bool operator==(TClassOf A, TClassOf B) { return A.FClass == B.FClass; }

private:
    static TClass Checked(TClass AClass);
    TClass FClass = nullptr;
};

[[noreturn]] void RaiseInvalidCast();

template<class TBase>
TClass TClassOf<TBase>::Checked(TClass AClass)
{
    if (AClass != nullptr && !AClass->InheritsFrom(TBase::StaticClass())) {
        RaiseInvalidCast();
    }
    return AClass;
}

/// Adds a class to the registry of classes found by name. Registering a class again does
/// nothing; another class under a name already taken raises EFilerError.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
/// Removes a class from the registry; a class that is not registered is ignored.
void UnRegisterClass(TClass AClass);
void UnRegisterClasses(std::initializer_list<TClass> Classes);
/// The registered class of that name (any letter case), or null.
TClass GetClass(QStringView ClassName);
/// As GetClass, but raises EClassNotFound ("Class %s not found") when there is none.
TClass FindClass(QStringView ClassName);
