/*
 * Shows one ReportDocument page by page in a scroll area, with navigation, zoom, printing, page
 * setup and export. setReport takes ownership of the document, puts an A4 layout with the
 * template's orientation on the printer and calls repaginate. repaginate rebuilds a ReportPainter
 * for that layout's printable size, and renderPage then draws only page_ into an image at zoom_
 * and refreshes the page label and buttons. The window owns a single QPrinter that serves the
 * on-screen layout, the print dialog and the page setup dialog, so an accepted PRINTER SETTING
 * repaginates what is on screen.
 */
#include "reports/frmViewReport.h"

#include "foundation/Messages.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportPainter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a flat tool button with its object name, caption and tooltip. The minimum width keeps
// one-character captions such as "<" easy to hit.
QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setMinimumWidth(34);
    return b;
}

} // namespace

// The constructor ends with renderPage while there is no painter, which clears the image and
// disables navigation, print and export until a report is set.
frmViewReport::frmViewReport(QWidget *parent) : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmViewReport"));
    setWindowTitle(QStringLiteral("REPORT"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    cmdFirst_ = toolButton(this, QStringLiteral("cmdFirstPage"), QStringLiteral("|<"), tr("First page"));
    cmdPrevious_ = toolButton(this, QStringLiteral("cmdPreviousPage"), QStringLiteral("<"), tr("Previous page"));
    lblPage_ = new QLabel(this);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    lblPage_->setMinimumWidth(110);
    lblPage_->setAlignment(Qt::AlignCenter);
    cmdNext_ = toolButton(this, QStringLiteral("cmdNextPage"), QStringLiteral(">"), tr("Next page"));
    cmdLast_ = toolButton(this, QStringLiteral("cmdLastPage"), QStringLiteral(">|"), tr("Last page"));
    cmbZoom_ = new QComboBox(this);
    cmbZoom_->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom_->setEditable(true);
    // Each item carries its percentage as item data, which the activated handler reads. Typed text
    // goes through the editingFinished handler instead.
    for (int z : {50, 75, 100, 118, 125, 148, 150, 200})
        cmbZoom_->addItem(QStringLiteral("%1%").arg(z), z);
    cmdPrint_ = toolButton(this, QStringLiteral("cmdPrint"), tr("Print"), tr("Print the report"));
    cmdExport_ = toolButton(this, QStringLiteral("cmdExport"), tr("Export"), tr("Export to PDF, CSV or XLSX"));
    for (QWidget *w : std::initializer_list<QWidget *>{cmdFirst_, cmdPrevious_, lblPage_, cmdNext_, cmdLast_, cmbZoom_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(cmdPrint_);
    bar->addWidget(cmdExport_);

    crViewer_ = new QScrollArea(this);
    crViewer_->setObjectName(QStringLiteral("crViewer"));
    crViewer_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    crViewer_->setBackgroundRole(QPalette::Dark);
    pageImage_ = new QLabel;
    pageImage_->setObjectName(QStringLiteral("lblPageImage"));
    crViewer_->setWidget(pageImage_);

    cmdPrintSetting_ = new QPushButton(QStringLiteral("PRINTER SETTING"), this);
    cmdPrintSetting_->setObjectName(QStringLiteral("cmdPrintSetting"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(crViewer_, 1);
    layout->addWidget(cmdPrintSetting_);

    connect(cmdFirst_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(cmdPrevious_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(cmdNext_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(cmdLast_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(cmbZoom_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // The "%" is removed and the rest read as a number: "150%" gives 150. Text that does not
        // parse gives 0, and that or any negative value keeps the current zoom; setZoom then
        // rewrites the box either way.
        const int z = cmbZoom_->currentText().remove(u'%').trimmed().toInt();
        setZoom(z > 0 ? z : zoom_);
    });
    connect(cmbZoom_, &QComboBox::activated, this, [this](int i) { setZoom(cmbZoom_->itemData(i).toInt()); });
    connect(cmdPrint_, &QToolButton::clicked, this, &frmViewReport::print);
    connect(cmdExport_, &QToolButton::clicked, this, &frmViewReport::exportAsked);
    connect(cmdPrintSetting_, &QPushButton::clicked, this, &frmViewReport::printerSetting);

    // The viewer takes the screen's width and its height less 1200 twips (80 pixels).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().width(), std::max(300, screen->availableGeometry().height() - 80));
    renderPage();
}

frmViewReport::~frmViewReport() = default;

void frmViewReport::setReport(std::unique_ptr<ReportDocument> document)
{
    // The old document is dropped here. A null document leaves the printer layout as it was, and
    // repaginate then removes the painter, so the window shows nothing.
    document_ = std::move(document);
    if (document_)
        printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                            document_->reportTemplate().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                            QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    // Every new report starts at its first page.
    page_ = 0;
    repaginate();
}

int frmViewReport::pageCount() const
{
    return painter_ ? painter_->pageCount() : 0;
}

void frmViewReport::repaginate()
{
    // The painter lays out against the printable size in points and is rebuilt whenever the
    // document or the page layout changes.
    painter_.reset();
    if (document_)
        painter_ = std::make_unique<ReportPainter>(*document_, printer_->pageLayout().paintRect(QPageLayout::Point).size());
    // With no pages the upper bound is max(0, -1) = 0, so page_ becomes 0. With 5 pages and page_
    // at 7, page_ becomes 4.
    page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    renderPage();
}

void frmViewReport::showPage(int page)
{
    // Requests out of range are pulled back: -1 becomes 0, and 9 on a 5-page report becomes 4.
    // When that is already the page shown and an image exists, nothing is redrawn.
    const int wanted = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (wanted == page_ && !pageImage_->pixmap().isNull())
        return;
    page_ = wanted;
    renderPage();
}

void frmViewReport::setZoom(int percent)
{
    // The zoom is held within 10 to 400 percent: 500 becomes 400, and 5 becomes 10.
    zoom_ = std::clamp(percent, 10, 400);
    cmbZoom_->setEditText(QStringLiteral("%1%").arg(zoom_));
    renderPage();
}

void frmViewReport::renderPage()
{
    const int pages = pageCount();
    // For example, page_ 0 of 3 reads "Page 1 of 3", with First and Previous disabled and Next and
    // Last enabled.
    lblPage_->setText(pages > 0 ? QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(pages) : QString());
    cmdFirst_->setEnabled(page_ > 0);
    cmdPrevious_->setEnabled(page_ > 0);
    cmdNext_->setEnabled(page_ + 1 < pages);
    cmdLast_->setEnabled(page_ + 1 < pages);
    cmdPrint_->setEnabled(pages > 0);
    cmdExport_->setEnabled(pages > 0);
    if (!painter_) {
        pageImage_->setPixmap(QPixmap());
        return;
    }
    // A page as paper: its whole size at the zoom, in screen pixels (96 per inch), the printable area
    // inside its margins.
    const QPageLayout pageLayout = printer_->pageLayout();
    // Layout sizes are in points (72 per inch). At 100% one point becomes 96/72 ≈ 1.333 pixels, so
    // a portrait A4 page of about 595 × 842 points shows as about 794 × 1123 pixels.
    const double scale = zoom_ / 100.0 * 96.0 / 72.0;
    const qreal ratio = devicePixelRatioF();
    const QSizeF full = pageLayout.fullRect(QPageLayout::Point).size() * scale;
    // The image is allocated in device pixels (full × ratio) and tagged with that ratio, so it
    // stays sharp on dense screens while the label is sized in logical pixels.
    QImage image((full * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        // The inner block ends the QPainter before the image is turned into a pixmap.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The painter scales first and translates second, so the translation by the paint rect's
        // top-left (the margins, in points) is scaled too, and the page is drawn in points
        // relative to the printable area.
        p.scale(scale, scale);
        p.translate(pageLayout.paintRect(QPageLayout::Point).topLeft());
        painter_->paintPage(p, page_);
    }
    pageImage_->setPixmap(QPixmap::fromImage(image));
    pageImage_->resize(full.toSize());
}

void frmViewReport::printTo(QPrinter &printer) const
{
    // The whole document goes to ReportPainter::print with the given printer. Without a document
    // nothing is printed.
    if (document_)
        ReportPainter::print(*document_, printer);
}

void frmViewReport::print()
{
    QPrintDialog dialog(printer_.get(), this);
    // The dialog offers pages 1 to the page count, and at least 1 even when there are no pages.
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() == QDialog::Accepted)
        Messages::instance().guard(this, tr("Printing the report"), [&] { printTo(*printer_); });
}

void frmViewReport::printerSetting()
{
    QPageSetupDialog dialog(printer_.get(), this);
    // The page setup dialog writes into the same printer whose pageLayout repaginate reads, so
    // only an accepted dialog causes a re-layout.
    if (dialog.exec() == QDialog::Accepted)
        repaginate();
}

void frmViewReport::exportAsked()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, tr("Export the report"), QString(),
                                                      tr("PDF (*.pdf);;CSV (*.csv);;Excel workbook (*.xlsx)"), &filter);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    ReportExport::Format format;
    // The format is decided by formatOfPath from the path alone, not from the chosen filter. When
    // it fails, the user is told the three accepted endings and nothing is written.
    if (!ReportExport::formatOfPath(path, &format)) {
        Messages::instance().critical(this, tr("A report is exported to a file ending in .pdf, .csv or .xlsx."));
        return;
    }
    exportTo(path, format);
}

bool frmViewReport::exportTo(const QString &path, ReportExport::Format format)
{
    // Without a document the call returns false and shows nothing.
    if (!document_)
        return false;
    try {
        ReportExport::write(*document_, path, format);
        return true;
    } catch (const ReportError &error) {
        Messages::instance().critical(this, error.message());
        return false;
    }
}
