/*
 * Holds the fixed catalogue of menu rights and reads and writes each user's denied list in
 * tblUserRights. all() builds the catalogue once, in the order the rights are added. storedList()
 * uses that order to rewrite any list before save() writes it, so the stored text does not depend
 * on the order in which the caller passes names. denied() splits the stored text back into names.
 */
#include "users/UserRights.h"

#include "foundation/Database.h"

const QList<UserRights::Right> &UserRights::all()
{
    // An immediately called lambda fills a function-local static, so the list is built on the
    // first call only (C++ makes that initialisation thread-safe), and every later call returns a
    // reference to the same list.
    static const QList<Right> rights = [] {
        QList<Right> list;
        // Appends one Right per pair in the order given, tagged with the tab and group box, so the
        // order of the add calls below is the control order that storedList follows.
        const auto add = [&list](const QString &tab, const QString &group, std::initializer_list<std::pair<const char *, const char *>> items) {
            for (const auto &[name, caption] : items)
                list.append({QString::fromLatin1(name), QString::fromLatin1(caption), tab, group});
        };
        const QString accounts = QStringLiteral("ACCOUNTS");
        add(accounts, QStringLiteral("ACCOUNTS"),
            {{"mnuAccount", "ACCOUNT"}, {"mnuPPartyInfo", "CREATE ACCOUNT"}, {"mnuPModifyPartyInfo", "MODIFY ACCOUNT"},
             {"mnuEnterVoucher", "ENTER VOUCHER"}, {"mnuCashReceivedVoucher", "CASH RECEIVED VOUCHER"},
             {"mnuModifyVoucher", "MODIFY VOUCHER"}, {"mnuPPChartOfAccount", "CHART OF ACCOUNT"},
             {"mnuPChartOfAccountAccountWise", "ACCOUNT WISE"}, {"mnuPChartOfAccountNameWise", "NAME WISE"},
             {"mnuViewReports", "VIEW/PRINT REPORTS"}, {"mnuOutstandingBalance", "OUTSTANDING BALANCE"},
             {"mnuLedgerOfAccount", "LEDGER OF ACCOUNT"}});
        add(accounts, QStringLiteral("SPECIAL TRANSPORT"),
            {{"mnuSpecialTransport", "SPECIAL TRANSPORT"}, {"mnuTransportTariff", "TRANSPORT TARIFF"},
             {"mnuEnterSpecialTransport", "ENTER SPECIAL TRANSPORT"}, {"mnuModifySpecialTransport", "MODIFY SPECIAL TRANSPORT"},
             {"mnuDeleteSpecialTransport", "DELETE SPECIAL TRANSPORT"}, {"mnuViewTransportReport", "VIEW TRANSPORT REPORT"},
             {"mnuViewSpecialTransportSummary", "VIEW TRANSPORT SUMMARY"}});
        add(accounts, QStringLiteral("SHARING TRANSPORT"),
            {{"mnuSharingTransport", "SHARING TRANSPORT"}, {"mnuEnterSharingTransport", "ENTER SHARING TRANSPORT"},
             {"mnuModifySharingTransport", "MODIFY SHARING TRANSPORT"}, {"mnuDeleteSharingTransport", "DELETE SHARING TRANSPORT"},
             {"mnuViewSharingTransport", "VIEW SHARING TRANSPORT"}});
        const QString utilities = QStringLiteral("UTILITIES");
        // Tab and group share one name here, so both fields read "UTILITIES".
        add(utilities, utilities,
            {{"mnuUtilities", "UTILITIES"}, {"mnuUBackUp", "BACK UP"}, {"mnuUNewUser", "CREATE NEW USER"},
             {"mnuUChangePassword", "CHANGE PASSWORD"}, {"mnuUUpdateUser", "UPDATE USER"},
             {"mnuUEnterCareOf", "ENTER CARE OF PERSON"}, {"mnuUClosingDate", "CLOSING DATE"},
             {"mnuEndYearProcessing", "END YEAR PROCESSING"}, {"mnuSearchCommand", "SEARCH COMMAND"},
             {"lblAccount", "ACCOUNTS"}});
        return list;
    }();
    return rights;
}

QStringList UserRights::denied(const QString &userName) const
{
    const QVariant menu = db_.scalar(QStringLiteral("SELECT Menu FROM tblUserRights WHERE USERNAME = ?"), {userName});
    // SkipEmptyParts makes an empty text give an empty list and keeps stray commas, as in "a,,b",
    // from producing blank names.
    return menu.toString().split(u',', Qt::SkipEmptyParts);
}

QString UserRights::storedList(const QStringList &deniedNames)
{
    QStringList ordered;
    // Walks the catalogue rather than the input. The result is therefore in control order, holds
    // each name at most once even if deniedNames repeats it, and drops names the catalogue lacks.
    // Example: {"mnuUBackUp", "mnuAccount", "mnuAccount"} becomes "mnuAccount,mnuUBackUp".
    for (const Right &right : all())
        if (deniedNames.contains(right.name))
            ordered << right.name;
    return ordered.join(u',');
}

void UserRights::save(const QString &userName, const QStringList &deniedNames)
{
    const QString list = storedList(deniedNames);
    // One statement that inserts or replaces: two workstations saving the same user at once cannot both
    // find no row and then clash on the key, as a delete followed by an insert could.
    db_.transact([&] {
        // ON CONFLICT (USERNAME) needs a unique key on USERNAME; excluded.Menu is the list the
        // refused insert carried.
        db_.exec(QStringLiteral("INSERT INTO tblUserRights (USERNAME, Menu) VALUES (?, ?) "
                                "ON CONFLICT (USERNAME) DO UPDATE SET Menu = excluded.Menu"),
                 {userName, list});
    });
}
