#pragma once

#include "reports/ReportEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A drop-down field of a selection window: its text selects the rows whose column contains it.
struct SelectionField
{
    QString name;         // objectName (cmbSector)
    QString label;        // "SECTOR:"
    QString value;        // the key its text is given under in the selection (Sector)
    // The values it offers: the distinct values of listTable.listColumn (found through the column's index
    // when `listIndexed`, for a large table), or with listTable "accounts" the names of the postable
    // accounts; then extraItems.
    QString listTable;
    QString listColumn;
    bool listIndexed = false;
    QStringList extraItems;
    bool upperCase = true; // typed letters become capitals
};

// A report selection window: a period, drop-down fields and one option button per report of its
// catalogue, in the order the search tests them.
struct SelectionWindow
{
    QString name;           // frmVehicleReport ...
    QString caption;        // the window's caption, also while minimised
    QString title;          // the title label's text
    QString titleLabel;     // objectNames of the title label, the framed panel, its button frame and buttons
    QString panel;
    QString buttonFrame;
    QString searchButton;
    QString cancelButton;
    bool cancelUnloads = false;  // the cancel button unloads the window; otherwise it hides it
    bool openPeriodOnly = true;  // the dates must lie after the closing date (else any real date)
    bool presetDates = true;     // the period starts from the open date to today
    QString focusAfterSearch;    // the field that has the focus after a search
    QList<SelectionField> fields;
};

// The report catalogue: one file of data per opener under reports/catalogue/ (a selection window, or
// "menu" for the reports the main menu opens), naming each report option's template, record source,
// window caption, title, formula, texts and parameter row. Adding a report is a template and an entry.
class ReportCatalogue
{
public:
    // The catalogue of `name` (frmVehicleReport, menu ...). Throws ReportError when there is none or it
    // does not read.
    static ReportCatalogue load(const QString &name);
    static QStringList names();
    // The request of one report option with these choices.
    static ReportRequest request(const QString &catalogue, const QString &option, const ReportSelection &selection);

    QString name;
    std::optional<SelectionWindow> window;
    QList<ReportEntry> reports; // in the order the window tests its options

    // The report chosen by `option`. Throws ReportError when the catalogue has none.
    const ReportEntry &entry(const QString &option) const;
};
