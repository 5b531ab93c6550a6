// SPDX-FileCopyrightText: 2026 Gallopa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/described_entry.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QStyle>

namespace gallopa {

namespace {

// Gives chosen menu entries an accessible description taken from their status tip. An action is
// marked with the property named here, and a factory registered with Qt answers for marked actions
// that sit in a menu, returning null for other objects so that they are handled elsewhere. The
// interface it builds keeps no copy of any text or state: each query reads the action and its menu
// as they are then. A handler on the action reports later changes of the tip.
constexpr const char* kDescribed = "gallopaDescribedByStatusTip";

// What Qt's own menu entry tells (a push of the entry, its name without the mnemonic
// mark, its state), and the status tip as the description.
class DescribedEntry final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DescribedEntry(QAction* entry, QMenu* menu) : entry_(entry), menu_(menu) {}

    bool isValid() const override { return entry_ && menu_; }
    QObject* object() const override { return entry_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            QString name = entry_->text();
            // Doubled ampersands are parked as U+0001 while the single mnemonic marks are removed,
            // then come back as one: "&Save && Quit" reads "Save & Quit".
            return name.replace(QStringLiteral("&&"), QStringLiteral("\u0001"))
                .remove(u'&')
                .replace(u'\u0001', u'&');
        }
        case QAccessible::Description:
            return entry_->statusTip();
        case QAccessible::Accelerator:
            return entry_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        // The geometry is relative to the menu, while accessibility wants screen coordinates.
        const QRect inMenu = menu_->actionGeometry(entry_);
        return inMenu.translated(menu_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !menu_->isVisible() || !entry_->isVisible();
        s.focused = menu_->activeAction() == entry_;
        s.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        s.disabled = !entry_->isEnabled();
        s.checkable = entry_->isCheckable();
        s.checked = entry_->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && entry_->isEnabled()) {
            entry_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Neither object is owned here. If one is destroyed while the interface lives on, its pointer
    // turns null and isValid() reports false.
    QPointer<QAction> entry_;
    QPointer<QMenu> menu_;
};

QAccessibleInterface* describedEntries(const QString&, QObject* object) {
    auto* entry = qobject_cast<QAction*>(object);
    if (!entry || !entry->property(kDescribed).toBool()) {
        return nullptr;
    }
    // An action may also sit in a toolbar or another widget; the first menu found supplies the
    // entry's parent, place and state.
    for (QObject* holder : entry->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            return new DescribedEntry(entry, menu);
        }
    }
    return nullptr;
}

} // namespace

void DescribeByStatusTip(QAction* entry) {
    // The static's initialiser runs on the first call only, so the factory is installed once
    // however many entries are marked.
    static const bool installed = [] {
        QAccessible::installFactory(describedEntries);
        return true;
    }();
    Q_UNUSED(installed);
    entry->setProperty(kDescribed, true);
    // QAction::changed also fires for text, enabled or checked changes, so the last tip is
    // remembered to tell them apart. It is shared so that the handler can update it between calls.
    auto told = std::make_shared<QString>(entry->statusTip());
    QObject::connect(entry, &QAction::changed, entry, [entry, told] {
        if (entry->statusTip() == *told) {
            return;
        }
        *told = entry->statusTip();
        if (QAccessible::isActive()) {
            QAccessibleEvent changed(entry, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    });
}

} // namespace gallopa
