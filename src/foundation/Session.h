#pragma once

#include "foundation/AppSettings.h"
#include "foundation/ConnectionParams.h"
#include "foundation/Rounding.h"

#include <QDate>
#include <QString>
#include <memory>

class Database;

// The run-wide state: who is working, on which database, with which settings. One Session lives for the
// whole run and every window receives it; nothing else is global.
class Session
{
public:
    Session();
    ~Session();

    // The one connection of the run. Opened by the start-up window (or a test), never reopened.
    Database &db() const;
    bool hasDatabase() const { return db_ != nullptr; }
    void setDatabase(std::unique_ptr<Database> db);

    // Loads the rounding settings and update stamp of tblConfig and the closing date, as the main window
    // does when it opens. Returns false when the database's update stamp is missing or too old.
    bool loadConfig();
    static constexpr const char *RequiredUpdateStamp = "20201208";

    bool isAdministrator() const { return currentUserType == QLatin1String("ADMINISTRATOR"); }
    bool isCommonUser() const { return currentUserType == QLatin1String("COMMON USER"); }
    int amountPlaces() const; // the places amounts are shown with (DecimalPointsYes/No)

    AppSettings settings;
    CompanyDetails company;

    ConnectionParams connection;
    QString serverName;
    QString databaseName;
    QString mainCaption;
    int screenWidthPx = 0;
    int screenHeightPx = 0;

    QString currentUserName;
    QString currentUserType;
    QString rightsUserName;
    // The administrator who answered the identification prompt for UPDATE USER (need not be the user
    // logged on): the one whose right a change of user type rests on.
    QString identifiedUserName;

    Rounding rounding;
    QString updateStatus;
    bool skipNumberFormat = false;

    QDate systemDate;
    QDate openDate;
    int reportZoom = 100;

private:
    std::unique_ptr<Database> db_;
};
