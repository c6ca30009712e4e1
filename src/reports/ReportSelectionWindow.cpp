/*
 * Builds a report selection window from a named catalogue: a date range, one drop-down per
 * catalogue field and, when there is a choice, one option button per report. The constructor
 * builds the controls, chains their tab order and fills the lists. A focus check validates both
 * dates before the search runs. The search opens the chosen report with the current selection
 * through the opener. fields_ and options_ run parallel to the catalogue's fields and reports, and
 * fillLists, selection and search index them together.
 */
#include "reports/ReportSelectionWindow.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/DistinctValues.h"
#include "foundation/FieldServices.h"
#include "foundation/Lookups.h"
#include "foundation/Session.h"
#include "foundation/widgets/ActionFocusCheck.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/FormPanel.h"
#include "foundation/widgets/PictureButton.h"
#include "foundation/widgets/ShowVerdict.h"
#include "reports/ReportError.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Called from the initialiser list, so a catalogue without a window throws before any control is
// built.
SelectionWindow windowOf(const ReportCatalogue &catalogue)
{
    if (!catalogue.window)
        throw ReportError(QStringLiteral("The report catalogue %1 describes no window.").arg(catalogue.name));
    return *catalogue.window;
}

} // namespace

ReportSelectionWindow::ReportSelectionWindow(Session &session, const QString &catalogue, QWidget *parent)
    : ChildWindow(session, catalogue, QString(), parent), catalogue_(ReportCatalogue::load(catalogue)), spec_(windowOf(catalogue_)),
      opener_(session)
{
    setWindowTitle(spec_.caption);
    setMinimisedCaption(spec_.caption);
    titleLabel()->setObjectName(spec_.titleLabel);
    setTitle(spec_.title);

    auto *panel = new FormPanel(spec_.panel, spec_.buttonFrame, body());
    panel->centreIn(body(), 760);
    mskDateFrom_ = Controls::lineEdit(panel, "mskDateFrom");
    mskDateTo_ = Controls::lineEdit(panel, "mskDateTo");
    // Collects each focusable control as it is created, so the tab chain runs dates, fields,
    // options, then the two buttons.
    QList<QWidget *> order{mskDateFrom_, mskDateTo_};
    for (QLineEdit *box : {mskDateFrom_, mskDateTo_}) {
        box->setMaximumWidth(120);
        fields().dateMask(box);
    }
    panel->addRow(QStringLiteral("DATE FROM:"), mskDateFrom_);
    panel->addRow(QStringLiteral("DATE TO:"), mskDateTo_);
    // Appends to fields_ in the catalogue's order, so fields_[i] always belongs to
    // spec_.fields[i].
    for (const SelectionField &field : std::as_const(spec_.fields)) {
        QComboBox *box = Controls::comboBox(panel, field.name, true);
        box->setMinimumWidth(220);
        fields().combo(box, field.upperCase ? KeyFilter::UpperCase : KeyFilter::None);
        panel->addRow(field.label, box);
        fields_ << box;
        order << box;
    }

    // A single report with an empty option name gets no option buttons, so the search takes it
    // directly. The catalogue must list at least one report, since first() is read.
    if (catalogue_.reports.size() > 1 || !catalogue_.reports.first().option.isEmpty()) {
        QFrame *frOptions = Controls::frame(panel, "frOptions");
        auto *column = new QVBoxLayout(frOptions);
        column->setSpacing(2);
        for (const ReportEntry &entry : std::as_const(catalogue_.reports)) {
            auto *option = new QRadioButton(entry.caption, frOptions);
            option->setObjectName(entry.option);
            fields().option(option);
            column->addWidget(option);
            options_ << option;
            order << option;
        }
        column->addStretch(1);
        panel->setBeside(frOptions);
    }

    search_ = new PictureButton(spec_.searchButton, PictureButton::Glyph::Search, QStringLiteral("Show the report"), panel);
    auto *cancel = new PictureButton(spec_.cancelButton, PictureButton::Glyph::Cancel, QStringLiteral("Cancel"), panel);
    panel->addButton(search_);
    panel->addButton(cancel);
    order << search_ << cancel;
    // Links each control to the next: five controls give four setTabOrder calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    if (spec_.presetDates) {
        mskDateFrom_->setText(DateText::toDmy(session.openDate));
        mskDateTo_->setText(DateText::toDmy(QDate::currentDate()));
    }
    guard(QStringLiteral("Reading the lists"), [this] { fillLists(); });

    // A click reaches search only when clickAllowed confirms that the date check passed.
    focusCheck_ = new ActionFocusCheck(search_, [this] { return checkDates(); });
    connect(search_, &QPushButton::clicked, this, [this] {
        if (focusCheck_->clickAllowed())
            search();
    });
    connect(cancel, &QPushButton::clicked, this, spec_.cancelUnloads ? &ChildWindow::unload : &ChildWindow::hideWindow);
}

void ReportSelectionWindow::fillLists()
{
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        const SelectionField &field = spec_.fields.at(i);
        QComboBox *box = fields_.at(i);
        box->clear();
        if (field.listTable == QLatin1String("accounts"))
            box->addItems(PartyNames(db()));
        else if (field.listIndexed)
            box->addItems(IndexedDistinctValues(db(), field.listTable, field.listColumn));
        else
            box->addItems(DistinctValues(db(), field.listTable, field.listColumn));
        box->addItems(field.extraItems);
        box->setEditText(QString()); // an empty field selects every row
    }
}

// Checks the from date, then the to date, and stops at the first verdict that showVerdict rejects.
bool ReportSelectionWindow::checkDates()
{
    for (QLineEdit *box : {mskDateFrom_, mskDateTo_}) {
        const Verdict verdict = spec_.openPeriodOnly ? CheckEntryDate(box->displayText(), session().openDate, box->objectName())
                                                     : CheckDate(box->displayText(), box->objectName());
        if (!showVerdict(this, verdict))
            return false;
    }
    return true;
}

// An empty combo reaches the report as an empty string under the field's value key.
ReportSelection ReportSelectionWindow::selection() const
{
    ReportSelection s{DateText::fromDmy(mskDateFrom_->displayText()), DateText::fromDmy(mskDateTo_->displayText()), {}};
    for (qsizetype i = 0; i < fields_.size(); ++i)
        s.values.insert(spec_.fields.at(i).value, fields_.at(i)->currentText());
    return s;
}

void ReportSelectionWindow::search()
{
    search_->setEnabled(false);
    // With no option buttons, the first report is taken. Otherwise the first checked option wins,
    // and its index picks the report at the same position. If nothing is checked, an empty report
    // window opens.
    const ReportEntry *chosen = options_.isEmpty() ? &catalogue_.reports.first() : nullptr;
    for (qsizetype i = 0; i < options_.size() && !chosen; ++i)
        if (options_.at(i)->isChecked())
            chosen = &catalogue_.reports.at(i);
    if (chosen)
        opener_.open(chosen->request(selection()), this);
    else
        opener_.openEmpty(this);
    search_->setEnabled(true);
    // Focus moves on only if a child of the named object name exists.
    if (!spec_.focusAfterSearch.isEmpty())
        if (QWidget *next = findChild<QWidget *>(spec_.focusAfterSearch))
            next->setFocus();
}
