/*
 * Binds each menu entry of the main window to a function that opens its child window through
 * showChild. showChild takes a name and a factory that makes the window. Signals between windows
 * are connected inside the factory, on the window just made. Calls placed after showChild, such as
 * setMode, getRules and the voucher prepare calls, run every time the entry is picked. Report
 * windows get a host that places them in the main window. Each report of the menu catalogue gets
 * its own handler, which captures its entry by value.
 */
#include "app/MenuWiring.h"

#include "accounts/frmJournalVoucher.h"
#include "accounts/frmModPartyInfo.h"
#include "accounts/frmPartyInfo.h"
#include "foundation/Session.h"
#include "reports/ReportOpener.h"
#include "reports/frmPartySearch.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportSelectionWindow.h"
#include "reports/frmViewReport.h"
#include "shell/frmAboutVelmoraSoft.h"
#include "shell/frmMDIVelmora.h"
#include "shell/frmSearch.h"
#include "users/frmIdentification.h"
#include "users/frmUser.h"
#include "users/frmUserRights.h"

namespace {

void showRightsWindow(frmMDIVelmora &main, Session &session)
{
    // The cast holds because the factory under this name makes only a frmUserRights.
    auto *rights = static_cast<frmUserRights *>(
        main.showChild(QStringLiteral("frmUserRights"), [&] { return new frmUserRights(session); }));
    // Shown for another user while open, the boxes are read again: saving must never store the boxes of
    // the previous user under the new user's name.
    rights->getRules(session.rightsUserName);
}

frmUser *showUserWindow(frmMDIVelmora &main, Session &session, frmUser::Mode mode)
{
    auto *window = static_cast<frmUser *>(main.showChild(QStringLiteral("frmUser"), [&main, &session] {
        auto *made = new frmUser(session);
        // The rights window reads session.rightsUserName when the request arrives, not when the
        // user window was made.
        QObject::connect(made, &frmUser::rightsWindowRequested, &main, [&main, &session] { showRightsWindow(main, session); });
        return made;
    }));
    // The mode is set on every call, after showChild returns, so the window reflects the menu
    // entry just picked.
    window->setMode(mode);
    return window;
}

void showIdentification(frmMDIVelmora &main, Session &session, frmIdentification::Mode mode)
{
    auto *prompt = static_cast<frmIdentification *>(main.showChild(QStringLiteral("frmIdentification"), [&main, &session] {
        auto *made = new frmIdentification(session);
        QObject::connect(made, &frmIdentification::updateUserRequested, &main,
                         [&main, &session] { showUserWindow(main, session, frmUser::Mode::UpdateUser); });
        // The closing-date window connects frmIdentification::closingWindowRequested here once it exists.
        return made;
    }));
    prompt->setMode(mode);
}

// Report windows are new for every report, each a sub-window of the main window.
ReportOpener::Host hostIn(frmMDIVelmora &main)
{
    // The host captures main by reference and must not be called after the main window is gone.
    return [&main](frmViewReport *window) { main.showReportWindow(window); };
}

ReportOpener reportOpener(frmMDIVelmora &main, Session &session)
{
    ReportOpener opener(session);
    opener.setHost(hostIn(main));
    return opener;
}

// A report selection window of the catalogue of that name.
void showReportSelection(frmMDIVelmora &main, Session &session, const QString &catalogue)
{
    // The catalogue name is also the child's name, so each catalogue has its own selection window.
    main.showChild(catalogue, [&main, &session, &catalogue] {
        auto *made = new ReportSelectionWindow(session, catalogue);
        made->opener().setHost(hostIn(main));
        return made;
    });
}

void showPartyInfo(frmMDIVelmora &main, Session &session)
{
    main.showChild(QStringLiteral("frmPartyInfo"), [&] { return new frmPartyInfo(session); });
}

frmJournalVoucher *showVoucherWindow(frmMDIVelmora &main, Session &session)
{
    return static_cast<frmJournalVoucher *>(main.showChild(QStringLiteral("frmJournalVoucher"), [&main, &session] {
        auto *made = new frmJournalVoucher(session);
        QObject::connect(made, &frmJournalVoucher::addAccountRequested, &main, [&main, &session] { showPartyInfo(main, session); });
        // A fresh ReportOpener is built for each print, and the voucher window itself is passed
        // along to it.
        made->setPrintHandler([&main, &session, made](const QString &type, int number, const QDate &date) {
            reportOpener(main, session).voucher(type, number, date, made);
        });
        return made;
    }));
}

} // namespace

void wireMenus(frmMDIVelmora &main, Session &session)
{
    main.setMenuHandler(QStringLiteral("mnuPPartyInfo"), [&] { showPartyInfo(main, session); });
    main.setMenuHandler(QStringLiteral("mnuPModifyPartyInfo"),
                        [&] { main.showChild(QStringLiteral("frmModPartyInfo"), [&] { return new frmModPartyInfo(session); }); });
    // showVoucherWindow returns the window, and each menu entry then prepares it for its own task.
    main.setMenuHandler(QStringLiteral("mnuCashReceivedVoucher"), [&] { showVoucherWindow(main, session)->prepareCashReceived(); });
    main.setMenuHandler(QStringLiteral("mnuModifyVoucher"), [&] { showVoucherWindow(main, session)->prepareModify(); });
    // The reports the menu opens directly: one handler per entry of the menu's catalogue.
    for (const ReportEntry &report : ReportCatalogue::load(QStringLiteral("menu")).reports)
        main.setMenuHandler(report.option, [&main, &session, report] { reportOpener(main, session).open(report.request({}), &main); });
    main.setMenuHandler(QStringLiteral("mnuLedgerOfAccount"), [&] {
        main.showChild(QStringLiteral("frmPartySearch"), [&main, &session] {
            auto *made = new frmPartySearch(session);
            made->opener().setHost(hostIn(main));
            return made;
        });
    });
    main.setMenuHandler(QStringLiteral("mnuOutstandingBalance"), [&] { showReportSelection(main, session, QStringLiteral("frmRecoveryReport")); });
    main.setMenuHandler(QStringLiteral("mnuSearchCommand"),
                        [&] { main.showChild(QStringLiteral("frmSearch"), [&] { return new frmSearch(session); }); });
    main.setMenuHandler(QStringLiteral("mnuUNewUser"), [&] { showUserWindow(main, session, frmUser::Mode::NewUser); });
    main.setMenuHandler(QStringLiteral("mnuUChangePassword"),
                        [&] { showUserWindow(main, session, frmUser::Mode::ChangePassword); });
    main.setMenuHandler(QStringLiteral("mnuUUpdateUser"),
                        [&] { showIdentification(main, session, frmIdentification::Mode::UpdateUser); });
    main.setMenuHandler(QStringLiteral("mnuUClosingDate"),
                        [&] { showIdentification(main, session, frmIdentification::Mode::ClosingDate); });
    main.setMenuHandler(QStringLiteral("mnuEndYearProcessing"),
                        [&] { showIdentification(main, session, frmIdentification::Mode::EndYearProcessing); });
    // The about box is not a child window. A new one is made for each pick, parented to main and
    // deleted when closed.
    main.setMenuHandler(QStringLiteral("mnuAVelmoraSoft"), [&] {
        auto *about = new frmAboutVelmoraSoft(session, &main);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->open();
    });
}
