#pragma once

// A skin: a named set of colours, properties and groups of drawable elements, read from and
// written to the "qxSkin" stream. A load either replaces the whole content or, when the stream
// is damaged, leaves the skin as it was and raises EqxSkin (or the stream's read error).

#include "ui/navbar/skins/skin_elements.h"

class TqxSkin;

/// Told after every change of a skin it listens to.
class IqxSkinChangeListener
{
public:
    virtual void SkinChanged(TqxSkin *ASkin) = 0;

protected:
    virtual ~IqxSkinChangeListener() = default;
};

class TqxSkin : public TqxSkinPersistent
{
    FW_CLASS(TqxSkin, TqxSkinPersistent)

public:
    /// The version a new skin has and the writer writes.
    static constexpr double CurrentVersion = 1.02;

    explicit TqxSkin(const QString &AName = QString());
    ~TqxSkin() override;

    double Version() const { return FVersion; }

    Integer ColorCount() const { return Integer(FColors.size()); }
    TqxSkinColor *Color(Integer Index) const { return FColors.at(std::size_t(Index)).get(); }
    TqxSkinColor *AddColor(const QString &AName, TColor AValue);
    TqxSkinColor *GetColorByName(const QString &AName) const;

    Integer GroupCount() const { return Integer(FGroups.size()); }
    TqxSkinControlGroup *Group(Integer Index) const { return FGroups.at(std::size_t(Index)).get(); }
    TqxSkinControlGroup *AddGroup(const QString &AName);
    TqxSkinControlGroup *GetGroupByName(const QString &AName) const;

    /// Groups, then colours, then properties.
    void Clear();
    /// Properties, colours and groups in name order.
    void Sort() override;

    void AddListener(IqxSkinChangeListener *AListener);
    void RemoveListener(IqxSkinChangeListener *AListener);
    Integer ListenerCount() const { return Integer(FListeners.size()); }

    /// Without the second graphics library nothing is read.
    virtual void LoadFromStream(TStream *AStream);
    virtual void SaveToStream(TStream *AStream) const;

    std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const override;
    void Assign(TPersistent *Source) override;

protected:
    void DoChange() override;

private:
    /// Reads the whole stream into this (empty, unlistened) skin.
    void ReadContent(TqxSkinReader &AReader);
    /// Takes the content of another skin, which is left empty.
    void TakeContent(TqxSkin &ASource);
    void NotifyListeners();

    std::vector<std::unique_ptr<TqxSkinColor>> FColors;
    std::vector<std::unique_ptr<TqxSkinControlGroup>> FGroups;
    std::vector<IqxSkinChangeListener *> FListeners;
    double FVersion = CurrentVersion;
};
