// The field services driven through real widgets: key filters, the number normalisation on leaving an
// amount box, Enter to the next field and the focus colours.

#include "foundation/FieldServices.h"
#include "foundation/Session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Each test builds a fresh Form, so no focus or rounding state carries over from one test to the
// next.
class tst_FieldServices : public QObject
{
    Q_OBJECT

    // A window with one box of each kind, wired once as an entry window does.
    struct Form
    {
        // The boxes are raw pointers owned by window; window is declared before them so that
        // &window is already valid as their parent.
        Session session;
        QWidget window;
        QLineEdit *amount = new QLineEdit(&window);
        QLineEdit *name = new QLineEdit(&window);
        QLineEdit *letters = new QLineEdit(&window);
        QLineEdit *digits = new QLineEdit(&window);
        QComboBox *combo = new QComboBox(&window);
        QLineEdit *last = new QLineEdit(&window);
        // Declared last, it is constructed after session and the boxes, and destroyed before them.
        FieldServices fields{session};

        Form()
        {
            auto *column = new QVBoxLayout(&window);
            for (QWidget *w : std::initializer_list<QWidget *>{amount, name, letters, digits, combo, last})
                column->addWidget(w);
            combo->setEditable(true);
            // Each box is registered once with its key filter, as an entry window would do it.
            fields.text(amount, KeyFilter::Decimal);
            fields.text(name, KeyFilter::UpperCase);
            fields.text(letters, KeyFilter::Letter);
            fields.text(digits, KeyFilter::Digit);
            fields.combo(combo);
            fields.text(last, KeyFilter::None);
            // Focus and colour changes need an active window; waiting here keeps keys from being
            // sent before the window can take keyboard focus.
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        // Types into a box that gets the focus first, then leaves it.
        QString typeAndLeave(QLineEdit *box, const QString &keys)
        {
            // Focusing first lets the service see the box entered, and moving focus to last makes
            // it leave, which is when an amount is normalised.
            box->setFocus();
            QTest::keyClicks(box, keys);
            last->setFocus();
            return box->text();
        }
    };

private slots:
    void normalisesAmountOnLeaving_data()
    {
        QTest::addColumn<QString>("valueInPoints");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("NO, 2 places") << "NO" << 2 << "12.346" << "12.35";
        // With YES and 0 places, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        QTest::newRow("half to even down") << "YES" << 0 << "2.5" << "2";
        QTest::newRow("half to even up") << "YES" << 0 << "3.5" << "4";
        QTest::newRow("trailing zeros dropped") << "NO" << 2 << "12.50" << "12.5";
        QTest::newRow("lone point") << "NO" << 2 << "." << "0";
        // The filter refuses the second point key, so typing 1.2.3 leaves 1.23 in the box.
        QTest::newRow("second point swallowed") << "NO" << 2 << "1.2.3" << "1.23";
        QTest::newRow("letters swallowed") << "NO" << 2 << "7a5" << "75";
        // An unknown setting skips the places rounding, yet 1.23456 still shows as 1.2346, which
        // is Money's own four-place limit.
        QTest::newRow("setting unknown: no rounding") << "" << 2 << "1.23456" << "1.2346";
    }
    void normalisesAmountOnLeaving()
    {
        QFETCH(QString, valueInPoints);
        QFETCH(int, places);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form form;
        // Both place counts are set alike, so the row's places apply whichever setting is chosen.
        form.session.rounding.valueInPoints = valueInPoints;
        form.session.rounding.decimalPointsYes = places;
        form.session.rounding.decimalPointsNo = places;
        QCOMPARE(form.typeAndLeave(form.amount, typed), shown);
    }

    void amountBoxWithoutTypingKeepsItsText()
    {
        Form form;
        form.session.rounding.valueInPoints = QStringLiteral("NO");
        // Entered and left without a key, even by Tab, the box keeps what it shows, even when empty.
        form.amount->setText(QStringLiteral("12.346"));
        form.amount->setFocus();
        // Leaving by Tab without typing keeps 12.346, although a typed value would have been
        // rounded to 12.35.
        QTest::keyClick(form.amount, Qt::Key_Tab);
        QVERIFY(!form.amount->hasFocus());
        QCOMPARE(form.amount->text(), QStringLiteral("12.346"));
        form.amount->clear();
        QCOMPARE(form.typeAndLeave(form.amount, QString()), QString());
        // Emptied with Backspace it becomes "0".
        form.amount->setText(QStringLiteral("5"));
        form.amount->setFocus();
        QTest::keyClick(form.amount, Qt::Key_End);
        // Backspace counts as an edit, so on leaving the now empty box is normalised to "0".
        QTest::keyClick(form.amount, Qt::Key_Backspace);
        form.last->setFocus();
        QCOMPARE(form.amount->text(), QStringLiteral("0"));
        // A name box is never normalised.
        QCOMPARE(form.typeAndLeave(form.name, QStringLiteral("12.346")), QStringLiteral("12.346"));
    }

    void keyFiltersShapeTheText_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The upper-case filter drops quotes, semicolons and colons, and raises letters:
        // o'ne"il;a:b becomes ONEILAB.
        QTest::newRow("upper case, quotes refused") << "name" << "o'ne\"il;a:b" << "ONEILAB";
        QTest::newRow("upper case keeps blanks and digits") << "name" << "al 7" << "AL 7";
        // The letters filter drops the digit and the blank as well as raising the case.
        QTest::newRow("letters only, upper case") << "letters" << "ab1 c" << "ABC";
        QTest::newRow("digits only") << "digits" << "1a2.3" << "123";
    }
    void keyFiltersShapeTheText()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form form;
        // Any name other than "name" or "letters" selects the digits box.
        QLineEdit *edit = box == QLatin1String("name") ? form.name : box == QLatin1String("letters") ? form.letters : form.digits;
        QCOMPARE(form.typeAndLeave(edit, typed), shown);
    }

    void enterMovesOnOnlyWhereAsked()
    {
        Form form;
        form.combo->setFocus();
        // Enter on the combo moves focus to last, the next box in the form.
        QTest::keyClick(form.combo, Qt::Key_Return);
        QVERIFY(form.last->hasFocus());
        form.name->setFocus();
        // The name box has no such move, so Enter leaves focus where it is.
        QTest::keyClick(form.name, Qt::Key_Return);
        QVERIFY(form.name->hasFocus());
    }

    void focusedFieldIsWhiteOnNavyWithItsTextSelected()
    {
        Form form;
        form.name->setText(QStringLiteral("AHMED"));
        form.name->setFocus();
        // On focus the box turns navy (0, 0, 128) with white text and selects all of its text; on
        // leaving it goes back to black on white.
        QCOMPARE(form.name->palette().color(QPalette::Base), QColor(0, 0, 128));
        QCOMPARE(form.name->palette().color(QPalette::Text), QColor(255, 255, 255));
        QCOMPARE(form.name->selectedText(), QStringLiteral("AHMED"));
        form.last->setFocus();
        QCOMPARE(form.name->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(form.name->palette().color(QPalette::Text), QColor(0, 0, 0));
    }
};

// Real widgets need a full application, hence QTEST_MAIN rather than the GUI-less form.
QTEST_MAIN(tst_FieldServices)
#include "tst_fieldservices.moc"
