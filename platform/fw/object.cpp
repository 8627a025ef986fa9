#include "platform/fw/object.h"

#include "platform/fw/exceptions.h"

#include <algorithm>
#include <utility>
#include <vector>

TMetaClass::TMetaClass(const char *Name,
                       TClass Parent,
                       TErasedFactory Factory,
                       const std::type_info &Args)
    : FName(Name)
    , FParent(Parent)
    , FFactory(Factory)
    , FArgs(&Args)
{}

bool TMetaClass::ClassNameIs(QStringView Name) const
{
    return SameText(ClassName(), Name);
}

bool TMetaClass::InheritsFrom(TClass Other) const
{
    for (TClass c = this; c != nullptr; c = c->FParent) {
        if (c == Other) {
            return true;
        }
    }
    return false;
}

void TMetaClass::CheckCreate(TClass Base, const std::type_info &Args) const
{
    if (Base == nullptr || !InheritsFrom(Base)) {
        RaiseInvalidCast();
    }
    if (FFactory == nullptr || *FArgs != Args) {
        throw CreateFmt<EInvalidOperation>(SAbstractClass, {ClassName()});
    }
}

TClass TObject::StaticClass()
{
    static const TMetaClass meta("TObject",
                                 nullptr,
                                 fw_detail::FactoryOf<TObject>(TConstructorArgs{}),
                                 typeid(TConstructorArgs));
    return &meta;
}

TClass TObject::ClassType() const
{
    return StaticClass();
}

QString TObject::ClassName() const
{
    return ClassType()->ClassName();
}

bool TObject::ClassNameIs(QStringView Name) const
{
    return ClassType()->ClassNameIs(Name);
}

TClass TObject::ClassParent() const
{
    return ClassType()->ClassParent();
}

bool TObject::InheritsFrom(TClass AClass) const
{
    return ClassType()->InheritsFrom(AClass);
}

void TObject::Free()
{
    BeforeDestruction();
    delete this;
}

void RaiseInvalidCast()
{
    throw CreateRes<EInvalidCast>(SInvalidCast);
}

namespace {

// Registration order is kept so that lookups are predictable; the list is short.
std::vector<TClass> &ClassRegistry()
{
    static std::vector<TClass> registry;
    return registry;
}

} // namespace

void RegisterClass(TClass AClass)
{
    if (AClass == nullptr) {
        return;
    }
    const TClass existing = GetClass(AClass->ClassName());
    if (existing == AClass) {
        return;
    }
    if (existing != nullptr) {
        throw CreateFmt<EFilerError>(SDuplicateClass, {AClass->ClassName()});
    }
    ClassRegistry().push_back(AClass);
}

void RegisterClasses(std::initializer_list<TClass> Classes)
{
    for (TClass c : Classes) {
        RegisterClass(c);
    }
}

void UnRegisterClass(TClass AClass)
{
    auto &registry = ClassRegistry();
    registry.erase(std::remove(registry.begin(), registry.end(), AClass), registry.end());
}

void UnRegisterClasses(std::initializer_list<TClass> Classes)
{
    for (TClass c : Classes) {
        UnRegisterClass(c);
    }
}

TClass GetClass(QStringView ClassName)
{
    for (TClass c : ClassRegistry()) {
        if (c->ClassNameIs(ClassName)) {
            return c;
        }
    }
    return nullptr;
}

TClass FindClass(QStringView ClassName)
{
    const TClass c = GetClass(ClassName);
    if (c == nullptr) {
        throw CreateFmt<EClassNotFound>(SClassNotFound, {ClassName});
    }
    return c;
}
