#pragma once

#include "foundation/ChildWindow.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportOpener.h"

class ActionFocusCheck;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The report selection window, built from a catalogue: a period, the catalogue's drop-down fields and
// one option button per report, in the catalogue's order. The search button (its dates checked when it
// gets the focus) opens the first report whose option is set in a new report window, or an empty report
// window when none is. Every report selection window is one of these (frmRecoveryReport, frmVehicleReport
// ...), under the name, captions and controls its catalogue gives.
class ReportSelectionWindow : public ChildWindow
{
    Q_OBJECT
public:
    // `catalogue` names the catalogue, which is also the window's name. Throws ReportError when it has no
    // window.
    ReportSelectionWindow(Session &session, const QString &catalogue, QWidget *parent = nullptr);
    ReportOpener &opener() { return opener_; }

    // What the fields hold now, as the search hands it to the report.
    ReportSelection selection() const;

private:
    void fillLists();
    bool checkDates();
    void search();

    ReportCatalogue catalogue_;
    SelectionWindow spec_;
    ReportOpener opener_;
    QLineEdit *mskDateFrom_;
    QLineEdit *mskDateTo_;
    QList<QComboBox *> fields_;       // in the order of the catalogue's fields
    QList<QRadioButton *> options_;   // one per report, in the catalogue's order; none for a single report
    QPushButton *search_;
    ActionFocusCheck *focusCheck_;
};
