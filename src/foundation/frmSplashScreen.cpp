/*
 * The start-up window: the user picks a server type, a server or LOCAL data folder, and a
 * database, then the window opens and tests the connection into the Session and emits connected. A
 * change of type refills the server list. Leaving the server box, or the first show with LOCAL
 * chosen, lists the databases, and an empty LOCAL folder leads to frmCreateDatabase through
 * makeDatabase_. logOn() stores the chosen type and server in the settings, where the constructor
 * and fillServers() read them back on the next start.
 */
#include "foundation/frmSplashScreen.h"

#include "foundation/Database.h"
#include "foundation/DisplayMode.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/frmCreateDatabase.h"
#include "foundation/widgets/Banner.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// listDatabases() shows this message when the server or folder cannot be listed.
const QString NoConnection = QStringLiteral("Connection not established, please check the server configuration.");
// logOn() shows this message when the database box is empty.
const QString NoDatabase = QStringLiteral("Database not found, please select the required account year database.");
// openConnection() shows this message when the named database does not exist or does not open with
// tblLogon.
const QString BadDatabase = QStringLiteral("Database configuration problem, please select the required database.");

} // namespace

frmSplashScreen::frmSplashScreen(Session &session, QWidget *parent)
    : QWidget(parent), session_(session), fields_(new FieldServices(session, this))
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    setWindowTitle(QStringLiteral("Velmora Transport Management Software"));
    // The fixed height is what the progress range below is derived from.
    setFixedSize(540, 340);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *banner = new Banner(Qt::AlignLeft, this);
    banner->setFixedHeight(112);
    outer->addWidget(banner);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 20, 28, 16);
    column->setSpacing(12);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(10);

    cmbType_ = new QComboBox(content);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    cmbType_->setToolTip(QStringLiteral("Select Server Type"));
    // type() turns the chosen text back into a ServerType, so these texts must be names
    // serverTypeFromName() accepts.
    cmbType_->addItems({QStringLiteral("ONLINE"), QStringLiteral("OFFLINE"), QStringLiteral("LOCAL")});
    cmbServer_ = new QComboBox(content);
    cmbServer_->setObjectName(QStringLiteral("cmbServer"));
    cmbServer_->setToolTip(QStringLiteral("Select Server Name"));
    cmbServer_->setEditable(true);
    // With an editable box and NoInsert, a typed name is used as it is but never added to the
    // list.
    cmbServer_->setInsertPolicy(QComboBox::NoInsert);
    cmbDataBase_ = new QComboBox(content);
    cmbDataBase_->setObjectName(QStringLiteral("cmbDataBase"));
    cmbDataBase_->setToolTip(QStringLiteral("Select Database"));
    cmbDataBase_->setEditable(true);
    cmbDataBase_->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("SERVER TYPE:"), cmbType_);
    form->addRow(QStringLiteral("SERVER:"), cmbServer_);
    form->addRow(QStringLiteral("DATABASE:"), cmbDataBase_);
    column->addLayout(form);

    auto *buttons = new QHBoxLayout;
    cmdLogOnForm_ = new QPushButton(QStringLiteral("&LOG ON"), content);
    cmdLogOnForm_->setObjectName(QStringLiteral("cmdLogOnForm"));
    cmdExit_ = new QPushButton(QStringLiteral("E&XIT"), content);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton *b : {cmdLogOnForm_, cmdExit_})
        b->setMinimumWidth(110);
    buttons->addStretch(1);
    buttons->addWidget(cmdLogOnForm_);
    buttons->addWidget(cmdExit_);
    column->addLayout(buttons);
    column->addStretch(1);

    lblLoading_ = new QLabel(QStringLiteral("LOADING"), content);
    lblLoading_->setObjectName(QStringLiteral("lblLoading"));
    pgbSplashScreen_ = new QProgressBar(content);
    pgbSplashScreen_->setObjectName(QStringLiteral("pgbSplashScreen"));
    pgbSplashScreen_->setTextVisible(false);
    pgbSplashScreen_->setFixedHeight(14);
    // Half the window's inner height, as many steps as the office program counted.
    pgbSplashScreen_->setRange(0, height() / 2);
    pgbSplashScreen_->setValue(0);
    auto *progress = new QHBoxLayout;
    progress->addWidget(lblLoading_);
    progress->addWidget(pgbSplashScreen_, 1);
    column->addLayout(progress);
    outer->addWidget(content, 1);

    fields_->combo(cmbType_);
    fields_->combo(cmbServer_);
    fields_->combo(cmbDataBase_);
    fields_->button(cmdLogOnForm_);
    // Losing focus in the server box lists its databases; see eventFilter().
    cmbServer_->installEventFilter(this);

    // The type of the last successful start, LOCAL on a new installation.
    cmbType_->setCurrentText(serverTypeName(session_.settings.defaultServerType()));
    fillServers();
    const QSize screen = DisplayMode::record();
    session_.screenWidthPx = screen.width();
    session_.screenHeightPx = screen.height();

    // The handler is connected after the start-up selection, so setting the remembered type above
    // does not run it. A new type clears the databases, because they belong to the previous
    // server.
    connect(cmbType_, &QComboBox::currentIndexChanged, this, [this] {
        fillServers();
        cmbDataBase_->clear();
    });
    connect(cmdLogOnForm_, &QPushButton::clicked, this, &frmSplashScreen::logOn);
    connect(cmdExit_, &QPushButton::clicked, this, &frmSplashScreen::exitRequested);
}

QStringList frmSplashScreen::serverNames()
{
    return {QStringLiteral("ACCOUNTS"), QStringLiteral("VELMORA"), QStringLiteral("VELMORASOFT"), QStringLiteral("LAPTOP"),
            QStringLiteral("SERVER")};
}

bool frmSplashScreen::opensHostedServer(const QString &serverBoxText)
{
    // Only these two names reach the hosted server. For ONLINE, any other name lists nothing and
    // refuses the log-on.
    return serverBoxText == QLatin1String("VELMORASOFT") || serverBoxText == QLatin1String("SERVER");
}

ServerType frmSplashScreen::type() const
{
    // t starts as Local, which is the answer whenever serverTypeFromName() does not set it.
    ServerType t = ServerType::Local;
    serverTypeFromName(cmbType_->currentText(), &t);
    return t;
}

void frmSplashScreen::fillServers()
{
    // Blocking signals keeps the clear and refill from emitting cmbServer_'s change signals.
    const QSignalBlocker block(cmbServer_);
    cmbServer_->clear();
    const ServerType t = type();
    // The server remembered per type, under a key that logOn() writes.
    const QString remembered = session_.settings.value(QStringLiteral("connection/server/") + serverTypeName(t));
    if (t == ServerType::Local) {
        cmbServer_->addItems(session_.settings.dataFolders());
        cmbServer_->setCurrentIndex(0);
    } else {
        cmbServer_->addItems(serverNames());
        cmbServer_->setCurrentText(QStringLiteral("ACCOUNTS"));
    }
    // A remembered server overrides the default, and the editable box takes it even when it is not
    // in the list.
    if (!remembered.isEmpty())
        cmbServer_->setCurrentText(remembered);
}

void frmSplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A data folder is read without a network: its databases are listed at once, and a folder without
    // any gets the offer to create the first one.
    if (!offeredOnShow_ && type() == ServerType::Local) {
        // The flag is set before the deferred call, so later shows neither list again nor offer a
        // new database again.
        offeredOnShow_ = true;
        // A zero-delay timer lets the window appear before any message box or creation dialog
        // opens over it.
        QTimer::singleShot(0, this, [this] { listDatabases(true); });
    }
}

bool frmSplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The work is deferred until the focus change is over. The base filter's result is returned,
    // so the box still receives the event.
    if (watched == cmbServer_ && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, &frmSplashScreen::serverLeft);
    return QWidget::eventFilter(watched, event);
}

void frmSplashScreen::serverLeft()
{
    const QString box = cmbServer_->currentText().trimmed();
    // For ONLINE the session keeps the hosted server's address from the settings, not the name in
    // the box.
    session_.serverName = type() == ServerType::Online ? session_.settings.hostedServerAddress() : box;
    const QSize screen = DisplayMode::record();
    session_.screenWidthPx = screen.width();
    session_.screenHeightPx = screen.height();
    listDatabases(true);
}

void frmSplashScreen::listDatabases(bool offerToCreate)
{
    const ServerType t = type();
    const QString box = cmbServer_->currentText().trimmed();
    cmbDataBase_->clear();
    // ONLINE with any other server lists nothing and shows no message; openConnection() says what
    // to choose.
    if (t == ServerType::Online && !opensHostedServer(box))
        return;
    ConnectionParams server;
    try {
        // An empty database name asks for server-level parameters, which are enough to list
        // databases.
        server = session_.settings.connectionFor(t, box, QString());
    } catch (const DbError &error) {
        Messages::instance().critical(this, error.message()); // the settings make it unusable or unsafe: say which
        return;
    }
    QStringList names;
    try {
        names = Database::listDatabases(server);
    } catch (const DbError &error) {
        // A data folder that is missing or unreadable is named, so the user knows which one to fix.
        Messages::instance().critical(this, t == ServerType::Local ? NoConnection + QStringLiteral("\n\n") + error.driverText()
                                                                   : NoConnection);
        return;
    }
    cmbDataBase_->addItems(names);
    // The creation offer appears only for an empty LOCAL folder when the caller asked for it and a
    // make callback is set. offerFirstDatabase() re-lists with false, so the offer never repeats.
    if (names.isEmpty() && t == ServerType::Local && offerToCreate && makeDatabase_)
        offerFirstDatabase(box);
}

void frmSplashScreen::offerFirstDatabase(const QString &folder)
{
    const QString question =
        QStringLiteral("There is no account year database in the folder %1.\n\nDo you want to create the first one now?").arg(folder);
    if (!Messages::instance().ask(this, question))
        return;
    // The dialog lives on the stack and exec() blocks until it closes; databaseName() is read
    // before it is destroyed.
    frmCreateDatabase dialog(session_, folder, makeDatabase_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    listDatabases(false);
    // The database just made becomes the selection, ready for LOG ON.
    cmbDataBase_->setCurrentText(dialog.databaseName());
}

bool frmSplashScreen::openConnection()
{
    const ServerType t = type();
    const QString box = cmbServer_->currentText().trimmed();
    const QString name = cmbDataBase_->currentText().trimmed();
    if (t == ServerType::Online && !opensHostedServer(box)) {
        // The office program went on to a log-on without any connection here; say what to choose instead.
        Messages::instance().critical(this, QStringLiteral("The hosted server is reached through the server VELMORASOFT or SERVER, "
                                                           "please select one of them."));
        return false;
    }
    ConnectionParams params;
    try {
        params = session_.settings.connectionFor(t, box, name);
    } catch (const DbError &error) {
        Messages::instance().critical(this, error.message()); // the settings make it unusable or unsafe: say which
        return false;
    }
    try {
        // SQLite would quietly make a new empty file for a mistyped name: only an existing database opens.
        if (!isValidDatabaseName(name) || (params.isSqlite() && !QFileInfo::exists(params.filePath())))
            throw DbError(QStringLiteral("Opening %1").arg(name), QStringLiteral("no such database"));
        auto db = std::make_unique<Database>(params);
        // This query returns no rows but fails when tblLogon is missing, so a database without it
        // is reported as BadDatabase.
        db->exec(QStringLiteral("SELECT 1 FROM tblLogon WHERE 1 = 0"));
        // The session receives the connection only after the test query has passed.
        session_.setDatabase(std::move(db));
    } catch (const DbError &) {
        Messages::instance().critical(this, BadDatabase);
        return false;
    }
    // The parameters and server name are stored only after a successful open.
    session_.connection = params;
    session_.serverName = t == ServerType::Online ? params.server : box;
    return true;
}

void frmSplashScreen::logOn()
{
    if (cmbDataBase_->currentText().trimmed().isEmpty()) {
        Messages::instance().critical(this, NoDatabase);
        cmbDataBase_->setFocus();
        return;
    }
    // openConnection() has already shown its message; only the focus moves here.
    if (!openConnection()) {
        cmbDataBase_->setFocus();
        return;
    }
    session_.databaseName = cmbDataBase_->currentText().trimmed();
    session_.mainCaption = QStringLiteral("Velmora Transport Management Software ( %1 )").arg(session_.databaseName);
    session_.settings.setDefaultServerType(type());
    // The type and server are remembered for the next start, where the constructor and
    // fillServers() read them.
    session_.settings.setValue(QStringLiteral("connection/server/") + serverTypeName(type()), cmbServer_->currentText().trimmed());
    playAnimation();
    emit connected();
}

void frmSplashScreen::playAnimation()
{
    // The buttons are disabled during the animation, and processEvents() excludes user input, so
    // clicks made meanwhile are not handled.
    cmdLogOnForm_->setEnabled(false);
    cmdExit_->setEnabled(false);
    // The loop counts from 0 up to and including the maximum, repainting after each step.
    for (int step = 0; step <= pgbSplashScreen_->maximum(); ++step) {
        pgbSplashScreen_->setValue(step);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
