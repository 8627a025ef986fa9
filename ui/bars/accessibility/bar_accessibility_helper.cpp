#include "ui/bars/accessibility/bar_accessibility_helper.h"

#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/common/core/core_services.h"

#include <algorithm>

namespace {

/// A safety stop for the uniqueness passes: every pass lengthens texts, but a list built to
/// keep colliding must not hang the keyboard.
constexpr Integer MaxUniquePasses = 64;

TqxBarNavigationController *Controller()
{
    return BarNavigationController();
}

} // namespace

void TqxBarKeyTipData::HideKeyTipWindow(IqxBarKeyTipWindowsManager *AManager)
{
    if (AManager != nullptr && Window != nullptr) {
        AManager->Remove(this);
    }
    Window = nullptr;
}

TqxBarAccessibilityHelper::TqxBarAccessibilityHelper(TObject *AOwnerObject)
    : TqcAccessibilityHelper(AOwnerObject)
{}

TqxBarAccessibilityHelper::~TqxBarAccessibilityHelper()
{
    // The controller keeps plain references: a helper never outlives its place there.
    if (TqxBarNavigationController *controller = Controller()) {
        controller->ForgetObject(this);
    }
}

void TqxBarAccessibilityHelper::DetachOwnerObject()
{
    TqcAccessibilityHelper::DetachOwnerObject();
    if (TqxBarNavigationController *controller = Controller()) {
        controller->ForgetObject(this);
    }
}

bool TqxBarAccessibilityHelper::SupportsKeyTips(IqxBarKeyTipWindowsManager *&AManager)
{
    AManager = nullptr;
    TqxBarAccessibilityHelper *parent = GetKeyTipParent();
    return parent != nullptr && parent->SupportsKeyTips(AManager);
}

bool TqxBarAccessibilityHelper::AllowsChildNavigation(Word)
{
    return true;
}

TqxBarManager *TqxBarAccessibilityHelper::GetOwnerBarManager()
{
    throw EqxException(QString());
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::GetDefaultObject()
{
    throw EqxException(QString());
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::FindNeighbour(Integer ADirection)
{
    const TRect source = ScreenRect();
    TqxBarAccessibilityHelper *root = GetRootHelperIntf();
    std::vector<TqxBarAccessibilityHelper *> targets;
    CollectTargets(this, root, source, ADirection, true, targets);
    return NearestOf(targets, source, ADirection, true);
}

bool TqxBarAccessibilityHelper::ProcessNavigationKey(Word &)
{
    return false;
}

bool TqxBarAccessibilityHelper::IsOwnNavigationKey(Word)
{
    return false;
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::GetTabNeighbour(bool ABackward)
{
    TqxBarAccessibilityHelper *parent = ParentHelper();
    if (parent == nullptr) {
        return ABackward ? FindLastSelectable() : FindFirstSelectable();
    }
    return parent->GetSiblingSelectable(parent->GetNavigationChildIndex(this), !ABackward);
}

void TqxBarAccessibilityHelper::DoSelect(bool)
{
    if (TqxBarNavigationController *controller = Controller()) {
        controller->SetStoredSelection(this, ParentHelper());
    }
}

void TqxBarAccessibilityHelper::DoUnselect(TqxBarAccessibilityHelper *)
{
    if (TqxBarNavigationController *controller = Controller()) {
        controller->SetStoredSelection(nullptr, nullptr);
    }
}

// --- key tips ---

QString TqxBarAccessibilityHelper::GetKeyTipText()
{
    QString text = GetAssignedKeyTip();
    if (text.isEmpty()) {
        text = GetDefaultKeyTip();
    }
    return text.left(3);
}

std::unique_ptr<TqxBarKeyTipData> TqxBarAccessibilityHelper::CreateKeyTipData()
{
    TqxBarKeyTipInfo info;
    GetKeyTipInfo(info);
    return std::make_unique<TqxBarKeyTipData>(std::move(info));
}

void TqxBarAccessibilityHelper::GetKeyTipInfo(TqxBarKeyTipInfo &AInfo)
{
    AInfo = TqxBarKeyTipInfo{};
    AInfo.Text = GetKeyTipText();
    AInfo.Visible = IsVisible();
    AInfo.OnExecute = [this](void *) { PlaceKeyTip(); };
}

void TqxBarAccessibilityHelper::AddKeyTipData(TqxBarKeyTipDataList &AList)
{
    AList.push_back(CreateKeyTipData());
}

void TqxBarAccessibilityHelper::CollectChildKeyTips(TqxBarKeyTipDataList &AList)
{
    if (!IsVisible()) {
        return;
    }
    for (Integer i = 0; i < GetNavigationChildCount(); ++i) {
        TqxBarAccessibilityHelper *child = GetNavigationChild(i);
        if (child == nullptr) {
            continue;
        }
        if (child->IsSelectable()) {
            child->AddKeyTipData(AList);
        } else {
            child->CollectChildKeyTips(AList);
        }
    }
}

void TqxBarAccessibilityHelper::CollectKeyTips(TqxBarKeyTipDataList &AList)
{
    CollectChildKeyTips(AList);
    MakeKeyTipsUnique(AList);
}

QString TqxBarAccessibilityHelper::MakeKeyTipSuffix(Integer AIndex, Integer ACount)
{
    const Integer digits = Integer(QString::number(ACount).size());
    return QString::number(AIndex + 1).rightJustified(digits, QLatin1Char('0'));
}

bool TqxBarAccessibilityHelper::ResolveKeyTipCollision(TqxBarKeyTipDataList &AList, size_t AIndex)
{
    const QString text = AList[AIndex]->Info.Text;
    std::vector<TqxBarKeyTipData *> group;
    bool isPrefix = false;
    for (const auto &other : AList) {
        if (other->Info.Text == text) {
            group.push_back(other.get());
        } else if (other->Info.Text.startsWith(text)) {
            isPrefix = true;
        }
    }
    if (group.size() >= 2) {
        for (size_t k = 0; k < group.size(); ++k) {
            group[k]->Info.Text += MakeKeyTipSuffix(Integer(k), Integer(group.size()));
        }
        return true;
    }
    if (isPrefix) {
        AList[AIndex]->Info.Text += MakeKeyTipSuffix(0, 1);
        return true;
    }
    return false;
}

void TqxBarAccessibilityHelper::MakeKeyTipsUnique(TqxBarKeyTipDataList &AList)
{
    for (Integer pass = 0; pass < MaxUniquePasses; ++pass) {
        bool changed = false;
        for (size_t i = 0; i < AList.size(); ++i) {
            changed = ResolveKeyTipCollision(AList, i) || changed;
        }
        if (!changed) {
            return;
        }
    }
}

void TqxBarAccessibilityHelper::ExecuteKeyTip()
{
    TqxBarAccessibilityHelper *container = GetKeyTipParent();
    while (container != nullptr && !container->HasKeyTip()
           && container->GetKeyTipParent() != nullptr) {
        container = container->GetKeyTipParent();
    }
    TqxBarNavigationController *controller = Controller();
    if (controller == nullptr) {
        return;
    }
    if (container != nullptr && container->HasKeyTip()) {
        controller->ShowKeyTips(container, QString());
        controller->ChangeSelection(false, this, nullptr);
    } else {
        controller->EndKeyboardNavigation();
    }
}

// --- tree walks ---

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::GetNavigationChild(Integer AIndex)
{
    return dynamic_cast<TqxBarAccessibilityHelper *>(GetChildHelper(AIndex));
}

Integer TqxBarAccessibilityHelper::GetNavigationChildIndex(TqxBarAccessibilityHelper *AChild)
{
    return GetChildHelperIndex(AChild);
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::ParentHelper()
{
    return dynamic_cast<TqxBarAccessibilityHelper *>(GetParentHelper());
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::GetRootHelperIntf()
{
    TqxBarAccessibilityHelper *helper = this;
    while (TqxBarAccessibilityHelper *parent = helper->ParentHelper()) {
        helper = parent;
    }
    return helper;
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::FindFirstSelectable()
{
    if (!IsVisible()) {
        return nullptr;
    }
    if (IsSelectable()) {
        return this;
    }
    for (Integer i = 0; i < GetNavigationChildCount(); ++i) {
        TqxBarAccessibilityHelper *child = GetNavigationChild(i);
        if (child != nullptr) {
            if (TqxBarAccessibilityHelper *found = child->FindFirstSelectable()) {
                return found;
            }
        }
    }
    return nullptr;
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::FindLastSelectable()
{
    if (!IsVisible()) {
        return nullptr;
    }
    if (IsSelectable()) {
        return this;
    }
    for (Integer i = GetNavigationChildCount() - 1; i >= 0; --i) {
        TqxBarAccessibilityHelper *child = GetNavigationChild(i);
        if (child != nullptr) {
            if (TqxBarAccessibilityHelper *found = child->FindLastSelectable()) {
                return found;
            }
        }
    }
    return nullptr;
}

bool TqxBarAccessibilityHelper::IsNavigationSelected()
{
    TqxBarNavigationController *controller = Controller();
    return controller != nullptr && controller->GetSelectedHelper() == this;
}

TqxBarAccessibilityHelper *TqxBarAccessibilityHelper::GetSiblingSelectable(Integer AIndex,
                                                                           bool AForward)
{
    const Integer step = AForward ? 1 : -1;
    const Integer count = GetNavigationChildCount();
    for (Integer i = AIndex + step; i >= 0 && i < count; i += step) {
        TqxBarAccessibilityHelper *child = GetNavigationChild(i);
        if (child == nullptr) {
            continue;
        }
        if (child->IsSelectable()) {
            return child;
        }
        TqxBarAccessibilityHelper *found
            = AForward ? child->FindFirstSelectable() : child->FindLastSelectable();
        if (found != nullptr) {
            return found;
        }
    }
    if (TqxBarAccessibilityHelper *parent = ParentHelper()) {
        return parent->GetSiblingSelectable(parent->GetNavigationChildIndex(this), AForward);
    }
    return AForward ? FindFirstSelectable() : FindLastSelectable();
}

void TqxBarAccessibilityHelper::CollectTargets(TqxBarAccessibilityHelper *ASource,
                                               TqxBarAccessibilityHelper *AStart,
                                               const TRect &ASourceRect,
                                               Integer ADirection,
                                               bool ABand,
                                               std::vector<TqxBarAccessibilityHelper *> &AList)
{
    if (AStart == nullptr || AStart == ASource || !AStart->IsVisible()) {
        return;
    }
    if (IsNeighbourCandidate(AStart, ASourceRect, ADirection, ABand)) {
        AList.push_back(AStart);
    }
    for (Integer i = 0; i < AStart->GetNavigationChildCount(); ++i) {
        CollectTargets(
            ASource, AStart->GetNavigationChild(i), ASourceRect, ADirection, ABand, AList);
    }
}

bool TqxBarAccessibilityHelper::IsNeighbourCandidate(TqxBarAccessibilityHelper *AHelper,
                                                     const TRect &ASourceRect,
                                                     Integer ADirection,
                                                     bool ABand)
{
    if (!AHelper->IsSelectable()) {
        return false;
    }
    const TRect rect = AHelper->ScreenRect();
    if (ABand) {
        if (ADirection == dirUp || ADirection == dirDown) {
            if (!(ASourceRect.Left < rect.Right && rect.Left < ASourceRect.Right)) {
                return false;
            }
        } else if (!(ASourceRect.Top < rect.Bottom && rect.Top < ASourceRect.Bottom)) {
            return false;
        }
    }
    switch (ADirection) {
    case dirUp:
        return rect.Bottom <= ASourceRect.Top;
    case dirDown:
        return rect.Top >= ASourceRect.Bottom;
    case dirLeft:
    case dirRight:
        return !(rect.Left == ASourceRect.Left && rect.Right == ASourceRect.Right);
    default:
        return true;
    }
}

TqxBarAccessibilityHelper *
TqxBarAccessibilityHelper::NearestOf(const std::vector<TqxBarAccessibilityHelper *> &AList,
                                     const TRect &ASourceRect,
                                     Integer ADirection,
                                     bool AWrap)
{
    std::vector<TRect> rects;
    rects.reserve(AList.size());
    for (TqxBarAccessibilityHelper *helper : AList) {
        rects.push_back(helper->ScreenRect());
    }
    const Integer index = FindNearestInDirection(ASourceRect, rects, ADirection, AWrap);
    return index >= 0 && index < Integer(AList.size()) ? AList[size_t(index)] : nullptr;
}
