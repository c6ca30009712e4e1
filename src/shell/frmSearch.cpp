/*
 * Builds the search window (a text box, two choice buttons for how to search, a search button and
 * a read-only grid fed by a SearchResultModel) and runs the search. The search starts when the
 * search button receives the focus, which the event filter catches, and not from a click signal.
 * search() disables the button and shows a wait cursor. It then gives the model a new
 * VoucherSearch built from the chosen mode and the typed text, inside guard under the label
 * "Searching".
 */
#include "shell/frmSearch.h"

#include "foundation/FieldServices.h"
#include "foundation/Session.h"
#include "foundation/widgets/ReadOnlyGrid.h"
#include "foundation/widgets/WaitCursor.h"
#include "shell/SearchResultModel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSearch::frmSearch(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmSearch"), QStringLiteral("SEARCH COMMAND"), parent)
{
    setWindowTitle(QStringLiteral("SEARCH COMMAND"));
    titleLabel()->setObjectName(QStringLiteral("lblSearch"));
    setTitle(QStringLiteral("SEARCH COMMAND"));

    QFrame *frSearch = framedBody(QStringLiteral("frOuterSearch"), QStringLiteral("frSearch"));
    auto *column = new QVBoxLayout(frSearch);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *lblPartyName = new QLabel(QStringLiteral("SEARCH:"), frSearch);
    lblPartyName->setObjectName(QStringLiteral("lblPartyName"));
    txtSearch_ = new QLineEdit(frSearch);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    optSearchByName_ = new QRadioButton(QStringLiteral("BY NAME"), frSearch);
    optSearchByName_->setObjectName(QStringLiteral("optSearchByName"));
    optSearchByAmount_ = new QRadioButton(QStringLiteral("BY AMOUNT"), frSearch);
    optSearchByAmount_->setObjectName(QStringLiteral("optSearchByAmount"));
    // A search by description is what is wanted most; starting with it chosen saves a click.
    optSearchByName_->setChecked(true);
    cmdSearch_ = new QPushButton(QStringLiteral("&SEARCH"), frSearch);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setMinimumWidth(100);
    row->addWidget(lblPartyName);
    row->addWidget(txtSearch_, 1);
    row->addWidget(optSearchByName_);
    row->addWidget(optSearchByAmount_);
    row->addWidget(cmdSearch_);
    column->addLayout(row);

    dgSearch_ = new ReadOnlyGrid("dgSearch", frSearch);
    model_ = new SearchResultModel(this);
    dgSearch_->setAlternatingRowColors(true);
    dgSearch_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The description takes what is left of the width.
    dgSearch_->setModel(model_, {{QString(), 1000}, {QString(), 2150}, {QString(), 1100}, {QString(), 1000}, {QString(), 5650}}, true);
    column->addWidget(dgSearch_, 1);

    // The search text is registered with fields() under the UpperCase key filter, and both choice
    // buttons are registered as options.
    fields().text(txtSearch_, KeyFilter::UpperCase);
    fields().option(optSearchByName_);
    fields().option(optSearchByAmount_);
    // Without this filter, focus on the button would never reach eventFilter, and the search would
    // not run by Tab or by click.
    cmdSearch_->installEventFilter(this);
}

bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    // Any FocusIn on the button starts a search. The event still goes on to ChildWindow's filter,
    // so the base handling is kept.
    if (watched == cmdSearch_ && event->type() == QEvent::FocusIn)
        search();
    return ChildWindow::eventFilter(watched, event);
}

void frmSearch::search()
{
    // Name is checked at construction, so this return only happens if both buttons end up
    // unchecked; model_ is not touched.
    if (!optSearchByName_->isChecked() && !optSearchByAmount_->isChecked())
        return; // the grid keeps the previous result
    // The button stays disabled while the query runs, so it cannot start a second search. It is
    // enabled again after the wait cursor's block closes.
    cmdSearch_->setEnabled(false);
    {
        // The inner block ends the WaitCursor before the button is enabled again.
        WaitCursor wait;
        guard(QStringLiteral("Searching"), [&] {
            // Amount is used whenever Name is not checked. The guard above makes sure that in that
            // case Amount is checked.
            const auto by = optSearchByName_->isChecked() ? VoucherSearch::By::Name : VoucherSearch::By::Amount;
            // Each search replaces the model's search with a new one that the model owns through
            // the unique_ptr.
            model_->setSearch(std::make_unique<VoucherSearch>(db(), by, txtSearch_->text()));
        });
    }
    cmdSearch_->setEnabled(true);
}
