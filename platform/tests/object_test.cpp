#include "platform/fw/object.h"

#include "platform/fw/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A family whose virtual constructor takes a size, as painter classes take their owner.
class TShape : public TObject
{
    FW_CLASS(TShape, TObject)

public:
    using TConstructorArgs = TCtorArgs<int>;
    explicit TShape(int Size)
        : FSize(Size)
    {}
    virtual int Area() const = 0;
    int Size() const { return FSize; }

private:
    int FSize;
};

class TSquare : public TShape
{
    FW_CLASS(TSquare, TShape)

public:
    explicit TSquare(int Size)
        : TShape(Size)
    {}
    int Area() const override { return Size() * Size(); }
};

class TBigSquare : public TSquare
{
    FW_CLASS(TBigSquare, TSquare)

public:
    explicit TBigSquare(int Size)
        : TSquare(Size * 10)
    {}
};

class TUnrelated : public TObject
{
    FW_CLASS(TUnrelated, TObject)
};

using TShapeClass = TClassOf<TShape>;

TEST(ObjectClasses, NamesAndAncestry)
{
    TOwnedPtr<TShape> shape(new TBigSquare(2));
    EXPECT_EQ(shape->ClassName(), u"TBigSquare");
    EXPECT_TRUE(shape->ClassNameIs(u"tbigsquare"));
    EXPECT_EQ(shape->ClassType(), TBigSquare::StaticClass());
    EXPECT_EQ(shape->ClassParent(), TSquare::StaticClass());
    EXPECT_TRUE(shape->InheritsFrom(TShape::StaticClass()));
    EXPECT_TRUE(shape->InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(shape->InheritsFrom(TUnrelated::StaticClass()));
    EXPECT_FALSE(TSquare::StaticClass()->InheritsFrom(TBigSquare::StaticClass()));
    EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
}

TEST(ObjectClasses, VirtualConstructorBuildsTheReferencedClass)
{
    const TShapeClass classes[] = {TSquare::StaticClass(), TBigSquare::StaticClass()};
    const int areas[] = {9, 900};
    for (int i = 0; i < 2; ++i) {
        TOwnedPtr<TShape> shape(classes[i].Create(3));
        EXPECT_EQ(shape->ClassType(), classes[i].Class());
        EXPECT_EQ(shape->Area(), areas[i]);
    }
    // Through an untyped reference, as a registry lookup gives it.
    TOwnedPtr<TShape> byName(TSquare::StaticClass()->Create<TShape>(4));
    EXPECT_EQ(byName->Area(), 16);
}

TEST(ObjectClasses, VirtualConstructorRefusesWhatItCannotBuild)
{
    EXPECT_FALSE(TShape::StaticClass()->CanCreate());
    EXPECT_THROW(TShapeClass(TShape::StaticClass()).Create(1), EInvalidOperation);
    EXPECT_THROW(TShapeClass{TUnrelated::StaticClass()}, EInvalidCast);
    EXPECT_THROW(TUnrelated::StaticClass()->Create<TShape>(1), EInvalidCast);
    try {
        TShape::StaticClass()->Create<TShape>(1);
        FAIL();
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), u"Cannot create an instance of the abstract class TShape");
    }
}

namespace first {
class TSameName : public TObject
{
    FW_CLASS(TSameName, TObject)
};
} // namespace first
namespace second {
class TSameName : public TObject
{
    FW_CLASS(TSameName, TObject)
};
} // namespace second

TEST(ObjectClasses, RegistryLooksClassesUpByName)
{
    RegisterClasses({TSquare::StaticClass(), TBigSquare::StaticClass()});
    RegisterClass(TSquare::StaticClass()); // again: no change
    EXPECT_EQ(GetClass(u"TSquare"), TSquare::StaticClass());
    EXPECT_EQ(GetClass(u"tbigsquare"), TBigSquare::StaticClass());
    EXPECT_EQ(FindClass(u"TSQUARE"), TSquare::StaticClass());
    EXPECT_EQ(GetClass(u"TCircle"), nullptr);
    try {
        FindClass(u"TCircle");
        FAIL();
    } catch (const EClassNotFound &e) {
        EXPECT_EQ(e.Message(), u"Class TCircle not found");
    }

    RegisterClass(first::TSameName::StaticClass());
    try {
        RegisterClass(second::TSameName::StaticClass());
        FAIL();
    } catch (const EFilerError &e) {
        EXPECT_EQ(e.Message(), u"A class named TSameName already exists");
    }
    EXPECT_EQ(GetClass(u"TSameName"), first::TSameName::StaticClass());

    UnRegisterClasses(
        {TSquare::StaticClass(), TBigSquare::StaticClass(), first::TSameName::StaticClass()});
    UnRegisterClass(TSquare::StaticClass()); // not registered: ignored
    EXPECT_EQ(GetClass(u"TSquare"), nullptr);
    EXPECT_THROW(FindClass(u"TBigSquare"), EClassNotFound);
}

std::vector<std::string> g_log;

class TTracked : public TObject
{
    FW_CLASS(TTracked, TObject)

public:
    ~TTracked() override
    {
        g_log.push_back("destructor:" + std::string(IsLeaving() ? "leaving" : "unaware"));
    }
    bool IsLeaving() const { return FLeaving; }

protected:
    void BeforeDestruction() override
    {
        FLeaving = true;
        g_log.push_back("before:" + ClassName().toStdString());
    }

private:
    bool FLeaving = false;
};

TEST(ObjectClasses, FreeRunsBeforeDestructionOnTheWholeObject)
{
    g_log.clear();
    auto *obj = new TTracked;
    obj->Free();
    EXPECT_EQ(g_log, (std::vector<std::string>{"before:TTracked", "destructor:leaving"}));

    g_log.clear();
    TTracked *ref = new TTracked;
    FreeAndNil(ref);
    EXPECT_EQ(ref, nullptr);
    FreeAndNil(ref); // null: nothing happens
    EXPECT_EQ(g_log.size(), 2u);

    g_log.clear();
    {
        TOwnedPtr<TTracked> owned(new TTracked);
    }
    EXPECT_EQ(g_log.front(), "before:TTracked");
}

} // namespace
