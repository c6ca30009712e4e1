#pragma once

#include "reports/ReportExport.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;
class ReportDocument;
class ReportPainter;

// The report window: one report, page by page, with zoom, printing, PRINTER SETTING and export to PDF,
// CSV and XLSX. Only the page on screen is drawn, so the first page of a long ledger shows at once.
// Every request opens a new one; it lives until the user closes it.
class frmViewReport : public QWidget
{
    Q_OBJECT
public:
    explicit frmViewReport(QWidget *parent = nullptr);
    ~frmViewReport() override;

    // Takes the report and shows its first page; without one the window stays empty.
    void setReport(std::unique_ptr<ReportDocument> document);
    const ReportDocument *report() const { return document_.get(); }

    int pageCount() const;
    int currentPage() const { return page_; } // 0-based
    void showPage(int page);
    int zoom() const { return zoom_; }
    void setZoom(int percent);

    // Every page onto the printer as it is set up (PRINTER SETTING).
    void printTo(QPrinter &printer) const;
    QPrinter &printer() const { return *printer_; }
    // Writes the report to a file; a failure is reported to the user and leaves no file.
    bool exportTo(const QString &path, ReportExport::Format format);

private:
    void print();
    void printerSetting();
    void exportAsked();
    void repaginate();
    void renderPage();

    std::unique_ptr<ReportDocument> document_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<ReportPainter> painter_;
    int page_ = 0;
    int zoom_ = 100;

    QScrollArea *crViewer_;
    QLabel *pageImage_;
    QLabel *lblPage_;
    QComboBox *cmbZoom_;
    QToolButton *cmdFirst_, *cmdPrevious_, *cmdNext_, *cmdLast_, *cmdPrint_, *cmdExport_;
    QPushButton *cmdPrintSetting_;
};
