/*
 * Builds an editor for one user's rights, with one check box for each entry of UserRights::all().
 * Each box goes on the tab named by the entry and into the group box named by the entry, and a
 * ticked box means the right is allowed. Each box's object name is set to the right's name, and
 * that name links a box to the stored list when reading and when saving. getRules records the user
 * in the session and clears the boxes whose names are in that user's denied list. save collects
 * the names of the cleared boxes and stores them for the user recorded by getRules, so getRules
 * must run first.
 */
#include "users/frmUserRights.h"

#include "foundation/FieldServices.h"
#include "foundation/Session.h"
#include "foundation/Messages.h"
#include "users/UserRights.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmUserRights::frmUserRights(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmUserRights"), QStringLiteral("USER RIGHTS"), parent)
{
    setWindowTitle(QStringLiteral("USER RIGHTS"));
    titleLabel()->setObjectName(QStringLiteral("lblClosingDate"));
    setTitle(QStringLiteral("UPDATE USER RIGHTS"));

    QFrame *frInner = framedBody(QStringLiteral("frOuterClosingDate"), QStringLiteral("frClosingDate"));
    auto *column = new QVBoxLayout(frInner);
    column->setContentsMargins(0, 0, 0, 0);

    tabMenu_ = new QTabWidget(frInner);
    tabMenu_->setObjectName(QStringLiteral("tabMenu"));
    // These maps hold the layout made the first time a tab caption, or a tab-and-group key,
    // appears. Rights can therefore come in any order, yet each tab and each group is built only
    // once. Tabs and groups appear in the order of their first right.
    QHash<QString, QHBoxLayout *> tabs;
    QHash<QString, QVBoxLayout *> groups;
    for (const UserRights::Right &right : UserRights::all()) {
        if (!tabs.contains(right.tab)) {
            auto *page = new QWidget(tabMenu_);
            auto *row = new QHBoxLayout(page);
            row->setContentsMargins(10, 10, 10, 10);
            row->setSpacing(10);
            tabMenu_->addTab(page, right.tab);
            tabs.insert(right.tab, row);
        }
        // The key joins the tab and the group, so a group caption used on two tabs gives two
        // separate boxes: "A/General" and "B/General" each get a group box of their own.
        const QString groupKey = right.tab + u'/' + right.group;
        if (!groups.contains(groupKey)) {
            QHBoxLayout *row = tabs.value(right.tab);
            // The row's parent widget is the tab page made above, so the group box belongs to that
            // page.
            auto *group = new QGroupBox(right.group, row->parentWidget());
            auto *groupColumn = new QVBoxLayout(group);
            groupColumn->setSpacing(3);
            row->addWidget(group, 0, Qt::AlignTop);
            groups.insert(groupKey, groupColumn);
        }
        QVBoxLayout *groupColumn = groups.value(groupKey);
        auto *box = new QCheckBox(right.caption, groupColumn->parentWidget());
        box->setObjectName(right.name);
        // Each box starts ticked, so until getRules runs every right shows as allowed.
        box->setChecked(true);
        fields().option(box);
        groupColumn->addWidget(box);
        // boxes_ keeps the boxes in creation order, and both getRules and save walk this list.
        boxes_.append(box);
    }
    // The stretches are added only after every box is placed, so they come last in each layout.
    // They push the groups to the left of the page and the boxes to the top of each group.
    for (QHBoxLayout *row : std::as_const(tabs))
        row->addStretch(1);
    for (QVBoxLayout *groupColumn : std::as_const(groups))
        groupColumn->addStretch(1);
    column->addWidget(tabMenu_, 1);

    auto *buttons = new QHBoxLayout;
    cmdUpdateUser_ = new QPushButton(QStringLiteral("&UPDATE"), frInner);
    cmdUpdateUser_->setObjectName(QStringLiteral("cmdUpdateUser"));
    cmdCancel_ = new QPushButton(QStringLiteral("&CANCEL"), frInner);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    for (QPushButton *b : {cmdUpdateUser_, cmdCancel_}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(cmdUpdateUser_, &QPushButton::clicked, this, &frmUserRights::save);
    connect(cmdCancel_, &QPushButton::clicked, this, &ChildWindow::unload);
}

void frmUserRights::getRules(const QString &userName)
{
    // The user is recorded before the read, so save writes to this user even when the read inside
    // guard fails.
    session().rightsUserName = userName;
    guard(QStringLiteral("Reading the user rights"), [&] {
        const QStringList denied = UserRights(db()).denied(userName);
        // A box is ticked unless its name is in the denied list, so a right missing from the
        // stored list counts as allowed.
        for (QCheckBox *box : std::as_const(boxes_))
            box->setChecked(!denied.contains(box->objectName()));
    });
}

void frmUserRights::save()
{
    QStringList denied;
    // For example, clearing two boxes stores exactly those two object names, and clearing none
    // stores an empty denied list.
    for (QCheckBox *box : std::as_const(boxes_))
        if (!box->isChecked())
            denied << box->objectName();
    // The confirmation appears only when guard reports success for the save.
    if (guard(QStringLiteral("Saving the user rights"), [&] { UserRights(db()).save(session().rightsUserName, denied); }))
        messages().information(this, QStringLiteral("User rights updated"));
}
