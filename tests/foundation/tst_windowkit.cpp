// The window kit on its own: the grid's widths in twips and its rows read back whole, the form panel's
// names, a verdict shown on a window, and the hourglass restored however its scope ends.
#include "foundation/widgets/FormPanel.h"
#include "foundation/widgets/ReadOnlyGrid.h"
#include "foundation/widgets/RowModel.h"
#include "foundation/widgets/ShowVerdict.h"
#include "foundation/widgets/WaitCursor.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace {

// One grid row; it carries no id, so the ID column always shows empty text.
struct Fare
{
    QString route;
    QString amount;
};

class FareModel : public RowModel<Fare>
{
public:
    // The order matches the column list given to RowModel: Id is 0, Route 1, Amount 2.
    enum Column { Id, Route, Amount };
    // Each column is a header, a width in twips and, for AMOUNT, an alignment; the width 0 of ID
    // goes with it being hidden in the grid below.
    explicit FareModel(QObject *parent)
        : RowModel({{QStringLiteral("ID"), 0}, {QStringLiteral("ROUTE"), 3000}, {QStringLiteral("AMOUNT"), 600, Qt::AlignRight}}, parent)
    {
    }

protected:
    QString text(const Fare &fare, int column) const override
    {
        // Any column other than Route and Amount, here Id, gets an empty string.
        return column == Route ? fare.route : column == Amount ? fare.amount : QString();
    }
};

} // namespace

class tst_WindowKit : public QObject
{
    Q_OBJECT
private slots:
    void gridShowsRowsInTwips()
    {
        QWidget window;
        auto *grid = new ReadOnlyGrid("dgFares", &window);
        auto *fares = new FareModel(&window);
        grid->setModel(fares, fares->columns());
        showActive(&window);
        QVERIFY(grid->isColumnHidden(FareModel::Id));
        // 3000 twips at 15 twips a pixel gives 200 pixels; AMOUNT's 600 gives 40.
        QCOMPARE(grid->columnWidth(FareModel::Route), 200); // 3000 twips
        QCOMPARE(grid->columnWidth(FareModel::Amount), 40);
        // 200 + 40 = 240: the hidden ID column adds nothing.
        QCOMPARE(grid->columnsWidth(), 240);
        // A short column grows to what it shows, a wide one keeps its width.
        fares->setRows({{QStringLiteral("JEDDAH AIRPORT - MAKKAH"), QStringLiteral("1234567.89")}});
        // "1234567.89" needs more than 40 pixels, so AMOUNT grows, while ROUTE, already wide,
        // stays at 200.
        QVERIFY(grid->columnWidth(FareModel::Amount) > 40);
        QCOMPARE(grid->columnWidth(FareModel::Route), 200);
        QCOMPARE(fares->headerData(FareModel::Amount, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("AMOUNT"));
        // The model adds AlignVCenter to the column's AlignRight.
        QCOMPARE(fares->index(0, FareModel::Amount).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(fares->rowAt(fares->index(0, FareModel::Route))->amount, QStringLiteral("1234567.89"));
        // An invalid index gives no row rather than row 0.
        QCOMPARE(fares->rowAt(QModelIndex()), nullptr);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(FareModel::Route), QHeaderView::Fixed);
    }

    void formPanelNamesItsParts()
    {
        QWidget window;
        auto *panel = new FormPanel("frOuter", "frButton", &window);
        panel->centreIn(&window, 500);
        QLabel *title = panel->setTitle("lblTitle", QStringLiteral("TITLE"), "frTitle");
        auto *box = new QLineEdit(&window);
        panel->addRow(QStringLiteral("NAME:"), box, "lblName");
        QPushButton *save = panel->addButton("cmdSave", QStringLiteral("&SAVE"));
        QCOMPARE(child<QLabel>(&window, "lblTitle"), title);
        // The title label sits inside the frame named frTitle, the name passed as setTitle's third
        // argument.
        QCOMPARE(child<QFrame>(&window, "frTitle"), title->parentWidget());
        QCOMPARE(child<QLabel>(&window, "lblName")->text(), QStringLiteral("NAME:"));
        QCOMPARE(save->parentWidget(), child<QFrame>(&window, "frButton"));
        // addRow puts the field on the panel itself, though it was made as a child of the window.
        QCOMPARE(box->parentWidget(), static_cast<QWidget *>(panel));
    }

    void verdictShownOnItsWindow()
    {
        RecordingMessages rec;
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *date = new QLineEdit(&window);
        date->setObjectName(QStringLiteral("mskDate"));
        showActive(&window);
        // Focus starts on the other edit, so the later check shows that the refusal moved it to
        // mskDate.
        first->setFocus();
        QVERIFY(showVerdict(&window, Verdict::passed()));
        QVERIFY(rec.entries.isEmpty());
        // A refusal returns false, is recorded as a critical message and puts focus on the child
        // whose object name the refusal gives.
        QVERIFY(!showVerdict(&window, Verdict::refused(QStringLiteral("Wrong date, please enter correct date"), QStringLiteral("mskDate"))));
        QCOMPARE(rec.texts(), QStringList{"Wrong date, please enter correct date"});
        QCOMPARE(rec.entries.first().kind, Messages::Kind::Critical);
        QVERIFY(date->hasFocus());
        // A refusal without a message (a user of neither type) shows nothing.
        QVERIFY(!showVerdict(&window, Verdict::refused(QString())));
        // Still only the one earlier entry.
        QCOMPARE(rec.entries.size(), 1);
    }

    void waitCursorRestoredOnFailure()
    {
        // No override cursor may be active before the scope opens, or the final check would prove
        // nothing.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        try {
            WaitCursor wait;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // Leaving the scope by the exception unwinds wait, whose destructor must pop the wait
            // cursor.
            throw std::runtime_error("the database went away");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

// QTEST_MAIN makes the QApplication that the widgets need.
QTEST_MAIN(tst_WindowKit)
#include "tst_windowkit.moc"
