/*
 * Lays out a monthly sales report as an A4 text document, turns it into PDF bytes, saves them in
 * the platform's documents folder, and then offers the file for printing and viewing.
 * _buildDocument creates a PagedDocument and fills its QTextDocument through a ReportWriter. The
 * writer appends headings, summary lines, tables and a footer strictly top to bottom through one
 * cursor. generateAndSave reads the clock once, so the file name, the printed date and the footer
 * time all come from one instant, and it stores the bytes before it awaits the print dialog. Every
 * platform effect (folder, dialog, viewer, sharing) goes through the ReportFilePlatform it was
 * given.
 */
#include "reporting/pdf_report_generator.h"

#include "reporting/paged_document.h"
#include "reporting/report_file_platform.h"
#include "shared/format/date_text.h"
#include "shared/format/number_text.h"
#include "shared/time/time_text.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTextCursor>
#include <QTextTable>

#include <stdexcept>

namespace {

Q_LOGGING_CATEGORY(lcReporting, "tillora.reports")

const QString reportTitle = QStringLiteral("Tavrin POS Sales Report");
const QColor dividerGrey(158, 158, 158);
const QColor linkBlue(33, 150, 243);
// Applied to all four sides; an A4 page is about 595 by 842 points, so text runs about 531 points
// wide.
constexpr qreal pageMargin = 32;
constexpr qreal dividerHeight = 16;
// Space between each table cell's border and its text, on every side.
constexpr qreal cellPadding = 5;

QPageLayout a4WithMargins()
{
    // The Point unit makes these margin numbers points, like every other length in this file.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(pageMargin, pageMargin, pageMargin, pageMargin),
                       QPageLayout::Point);
}

// Sets only size and weight; family and colour come from the document's default font unless a
// caller adds them, as the footer link does.
QTextCharFormat textFormat(qreal points, bool bold = false)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// gapBefore becomes the block's top margin, in points.
QTextBlockFormat blockFormat(Qt::Alignment alignment, qreal gapBefore = 0)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setTopMargin(gapBefore);
    return format;
}

// Writes the report top to bottom. All lengths are points; a gap is the top margin of what comes
// after it, so gaps add up and never collapse into one another.
class ReportWriter {
public:
    // The edit block opened here is closed only by the destructor, so a writer must be gone before
    // the document is read; in _buildDocument it is a local, destroyed when that function returns.
    explicit ReportWriter(QTextDocument& document)
        : _cursor(&document)
    {
        // Without one edit block Qt lays the document out again after every table cell.
        _cursor.beginEditBlock();
    }
    ~ReportWriter() { _cursor.endEditBlock(); }
    // A copy would close the one edit block twice, once per destructor.
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // Writes one paragraph: block carries the alignment and the gap, format carries the font of
    // the text.
    void line(const QString& text, const QTextCharFormat& format, const QTextBlockFormat& block)
    {
        _startBlock(block, format);
        _cursor.insertText(text, format);
    }

    // A band across the page with a thin grey line through its middle.
    void divider(qreal gapBefore)
    {
        QTextBlockFormat format = blockFormat(Qt::AlignLeft, gapBefore);
        // A fixed line height keeps every band 16 points tall.
        format.setLineHeight(dividerHeight, QTextBlockFormat::FixedHeight);
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, 100));
        _startBlock(format, textFormat(1));
    }

    // A table across the page with a line around every cell; its header row comes again at the
    // top of every page it continues on.
    void table(const QStringList& headers, const QList<QStringList>& rows, qreal gapBefore)
    {
        QTextTableFormat format;
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setMargin(0);
        format.setTopMargin(gapBefore);
        format.setBorderCollapse(true);
        format.setBorder(1);
        format.setBorderBrush(Qt::black);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        format.setCellPadding(cellPadding);
        format.setHeaderRowCount(1);
        // One extra row holds the headers: three days give a table of four rows and three columns,
        // and no rows give a table with the header row alone.
        QTextTable* table = _insertTable(static_cast<int>(rows.size()) + 1,
                                         static_cast<int>(headers.size()), format);
        const QTextCharFormat cellText = textFormat(12);
        for (int column = 0; column < headers.size(); ++column) {
            QTextCursor cell = table->cellAt(0, column).firstCursorPosition();
            // Only header cells are centered; body cells keep the default left alignment.
            cell.setBlockFormat(blockFormat(Qt::AlignHCenter));
            cell.insertText(headers[column], cellText);
        }
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < headers.size(); ++column) {
                // Reads rows[row][column] for every header column, so each row needs at least as
                // many fields as there are headers.
                table->cellAt(row + 1, column)
                    .firstCursorPosition()
                    .insertText(rows[row][column], cellText);
            }
        }
        _leaveTable();
    }

    // One line of a centeredBlock; gapBefore is its top margin inside the block, in points.
    struct Line {
        QString text;
        QTextCharFormat format;
        qreal gapBefore = 0;
    };

    // Lines centered on one another in a block at the left margin as wide as the widest of them.
    void centeredBlock(const QList<Line>& lines, qreal gapBefore)
    {
        QTextTableFormat format;
        format.setMargin(0);
        format.setTopMargin(gapBefore);
        format.setBorder(0);
        format.setCellSpacing(0);
        format.setCellPadding(0);
        format.setAlignment(Qt::AlignLeft);
        // A borderless 1 by 1 table with no width set sizes itself to its contents, which gives
        // the block its width; centering each line in that one cell centers the lines on one
        // another.
        QTextCursor cell = _insertTable(1, 1, format)->cellAt(0, 0).firstCursorPosition();
        for (const Line& line : lines) {
            const QTextBlockFormat block = blockFormat(Qt::AlignHCenter, line.gapBefore);
            // The cell already holds one empty block, which takes the first line, and each later
            // line inserts a new block, so no blank line opens the cell. Lines are compared by
            // address because Line has no equality.
            if (&line == &lines.first()) {
                cell.setBlockFormat(block);
            } else {
                cell.insertBlock(block, line.format);
            }
            cell.insertText(line.text, line.format);
        }
        _leaveTable();
    }

private:
    // Continues in the first block while nothing has been written to it, else starts a new
    // block.
    void _startBlock(const QTextBlockFormat& block, const QTextCharFormat& format)
    {
        if (_blockInUse) {
            _cursor.insertBlock(block, format);
        } else {
            // Reformats the document's initial empty block instead of leaving it as a blank first
            // line.
            _cursor.setBlockFormat(block);
            _cursor.setBlockCharFormat(format);
        }
        _blockInUse = true;
    }

    // A table goes right after a written block: inserted into an unused block, that block
    // would stay above it as an empty line.
    QTextTable* _insertTable(int rows, int columns, const QTextTableFormat& format)
    {
        // Every table must follow something written; in _buildDocument each table comes after a
        // title line and the footer block comes after a divider.
        Q_ASSERT(_blockInUse);
        return _cursor.insertTable(rows, columns, format);
    }

    // Qt keeps an empty block after a table and lays it out without its margins and rules, so
    // whatever follows a table starts a block of its own after it.
    void _leaveTable()
    {
        // Marking the block after the table as used makes the next _startBlock insert a new block
        // rather than reformat this one.
        _cursor.movePosition(QTextCursor::End);
        _blockInUse = true;
    }

    QTextCursor _cursor;
    // False only until the first write into the document's initial block.
    bool _blockInUse = false;
};

// Plain digits without grouping: 12345 gives "12345".
QString wholeNumber(qint64 value) { return QString::number(value); }

QDateTime localDateTime(Instant instant)
{
    // Drops the fraction of a second before formatting: 9:05:59.8 becomes 9:05:59.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(instant);
    // Parsing the local ISO text back gives a QDateTime holding the local wall-clock date and time
    // that the report prints.
    return QDateTime::fromString(timetext::localIso(wholeSeconds), Qt::ISODateWithMs);
}

} // namespace

PdfReportGenerator::PdfReportGenerator(std::shared_ptr<ReportFilePlatform> platform,
                                       std::shared_ptr<const Clock> clock, QUrl makerUrl)
    : _platform(std::move(platform))
    , _clock(std::move(clock))
    , _makerUrl(std::move(makerUrl))
{
}

QCoro::Task<QString> PdfReportGenerator::generateAndSave(MonthlySalesReportModel report)
{
    // The clock is read once, and the file name, the printed date and the footer time all come
    // from this value, so a run across midnight cannot mix two dates.
    const QDateTime now = localDateTime(_clock->now());
    const QString fileName = _buildFileName(now.date());
    const std::shared_ptr<const PagedDocument> document = _buildDocument(report, now);
    // Storing comes first and throws on failure, so no print dialog opens for a report that was
    // not saved.
    const QString path = _store(fileName, document->toPdf());

    // Nothing below runs until the dialog is closed, whether the user accepted it or not.
    co_await _platform->showPrintDialog(document, fileName);

    // A till often has no desktop to open files with; the report is stored all the same and the
    // caller names the file to the user.
    if (!_platform->openWithDefaultViewer(path) && !_platform->share(path)) {
        qCDebug(lcReporting).noquote()
            << "The report" << QDir::toNativeSeparators(path)
            << "was saved; no viewer or file manager could be started to show it";
    }
    co_return path;
}

// Builds the same document that generateAndSave stores, with generatedAt in place of the clock,
// and writes nothing to disk.
QByteArray PdfReportGenerator::_buildPdfBytes(const MonthlySalesReportModel& report,
                                              const QDateTime& generatedAt) const
{
    return _buildDocument(report, generatedAt)->toPdf();
}

std::shared_ptr<PagedDocument>
PdfReportGenerator::_buildDocument(const MonthlySalesReportModel& report,
                                   const QDateTime& generatedAt) const
{
    auto document = std::make_shared<PagedDocument>(a4WithMargins(), dividerGrey);
    QTextDocument& text = document->text();
    text.setMetaInformation(QTextDocument::DocumentTitle, reportTitle);
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPointSizeF(12);
    text.setDefaultFont(helvetica);

    // Its edit block ends when the writer is destroyed at the end of this function, before the
    // caller can call toPdf on the result.
    ReportWriter writer(text);
    const QTextCharFormat plain = textFormat(12);
    const QTextCharFormat sectionTitle = textFormat(14, true);

    writer.line(reportTitle, textFormat(20, true), blockFormat(Qt::AlignHCenter));
    // The date label sits 12 points under the title, the date itself directly under the label, and
    // a divider 12 points lower.
    writer.line(QStringLiteral("Generated Date:"), textFormat(11),
                blockFormat(Qt::AlignHCenter, 12));
    writer.line(_formatDate(generatedAt.date()), textFormat(11), blockFormat(Qt::AlignHCenter));
    writer.divider(12);

    // 20 points below the divider band.
    writer.line(QStringLiteral("Sales Summary"), sectionTitle, blockFormat(Qt::AlignLeft, 20));
    const QList<std::pair<QString, QString>> summary{
        {QStringLiteral("Total Orders"), wholeNumber(report.totalOrders)},
        {QStringLiteral("Subtotal"), _formatCurrency(report.totalSubtotal)},
        {QStringLiteral("Tax Collected"), _formatCurrency(report.totalTax)},
        {QStringLiteral("Total Revenue"), _formatCurrency(report.totalRevenue)},
        {QStringLiteral("Products Sold"), wholeNumber(report.totalProducts)},
        {QStringLiteral("Average Daily Sales"), _formatCurrency(report.averagePerDay)},
    };
    constexpr qreal gapAfterSummaryLine = 6;
    // The first summary line sits 8 points under the section title and each later one 6 points
    // under the line above, e.g. "Total Orders : 42".
    qreal gap = 8;
    for (const auto& [label, value] : summary) {
        writer.line(label + QStringLiteral(" : ") + value, plain, blockFormat(Qt::AlignLeft, gap));
        gap = gapAfterSummaryLine;
    }

    // The Payments title and table appear only when hasRecordedPayments holds; the title sits 30
    // points (6 + 24) below the last summary line.
    if (hasRecordedPayments(report.paymentTotals)) {
        writer.line(QStringLiteral("Payments"), sectionTitle,
                    blockFormat(Qt::AlignLeft, gapAfterSummaryLine + 24));
        QList<QStringList> payments;
        for (const PaymentTotalModel& total : report.paymentTotals) {
            // One row per payment total, in the order report.paymentTotals holds them.
            payments.append({total.label(), _formatCurrency(total.amount)});
        }
        writer.table({QStringLiteral("Method"), QStringLiteral("Amount")}, payments, 8);
    }

    // Also 30 points down, whether it follows the summary or the payments table; the daily table
    // is written even with no days, as a header row alone.
    writer.line(QStringLiteral("Daily Sales Report"), sectionTitle,
                blockFormat(Qt::AlignLeft, gapAfterSummaryLine + 24));
    QList<QStringList> days;
    days.reserve(report.dailySales.size());
    for (const DailySalesReportModel& day : report.dailySales) {
        days.append({_formatDate(day.date), wholeNumber(day.orderCount),
                     _formatCurrency(day.totalRevenue)});
    }
    writer.table({QStringLiteral("Date"), QStringLiteral("Orders"), QStringLiteral("Sales Amount")},
                 days, 8);

    // 24 points below the daily table; products keep the order of report.productSales, and nothing
    // is sorted here.
    writer.line(QStringLiteral("Top Product Sales"), sectionTitle, blockFormat(Qt::AlignLeft, 24));
    QList<QStringList> products;
    products.reserve(report.productSales.size());
    for (const ProductSalesSummaryModel& product : report.productSales) {
        products.append(
            {product.name, wholeNumber(product.qtySold), _formatCurrency(product.totalSales)});
    }
    writer.table(
        {QStringLiteral("Product Name"), QStringLiteral("Qty Sold"), QStringLiteral("Total")},
        products, 8);

    writer.divider(24);
    // Inside the footer, "Generated at:" sits 6 points below the first line, and the time sits
    // directly under it.
    QList<ReportWriter::Line> footer{
        {QStringLiteral("Generated by Tavrin POS"), textFormat(10, true)},
        {QStringLiteral("Generated at:"), plain, 6},
        {_formatTime(generatedAt.time()), plain}};
    // An empty makerUrl leaves the link line out; otherwise the address is shown as its own text,
    // blue and underlined, 12 points lower, and links to itself.
    if (!_makerUrl.isEmpty()) {
        QTextCharFormat link = plain;
        link.setAnchor(true);
        link.setAnchorHref(_makerUrl.toString());
        link.setForeground(linkBlue);
        link.setFontUnderline(true);
        footer.append({_makerUrl.toString(), link, 12});
    }
    writer.centeredBlock(footer, 12);
    return document;
}

QString PdfReportGenerator::_store(const QString& fileName, const QByteArray& bytes) const
{
    // Without a folder there is nowhere to store the file, so this throws before anything is
    // written.
    const QString folder = _platform->documentsFolder();
    if (folder.isEmpty()) {
        throw std::runtime_error("The documents folder could not be found");
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error(QStringLiteral("The documents folder %1 could not be created")
                                     .arg(QDir::toNativeSeparators(folder))
                                     .toStdString());
    }
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    // Truncate replaces an earlier report of the same day; a short write or a failed flush counts
    // as failure, just like a failed open.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        throw std::runtime_error(QStringLiteral("The report could not be written to %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    }
    return path;
}

QString PdfReportGenerator::_formatTime(QTime time) { return datetext::twelveHourTime(time); }

QString PdfReportGenerator::_formatCurrency(double amount)
{
    return numbertext::wholeOrShortest(amount);
}

// Day and month are not padded, and the year is padded to four digits: 9 July 812 gives
// "_9_7_0812".
QString PdfReportGenerator::_buildFileName(QDate date)
{
    return QStringLiteral("TavrinPos_saleReport_%1_%2_%3.pdf")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString PdfReportGenerator::_formatDate(QDate date) { return datetext::dayMonthYear(date); }
