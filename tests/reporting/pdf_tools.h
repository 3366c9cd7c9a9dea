#pragma once

// Reading a PDF the way a person would, through poppler's command-line tools.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace pdftools {

// The standard output of a tool that must succeed.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << qPrintable(program) << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every page's lines as laid out, with runs of blanks squeezed to one.
inline QList<QStringList> pageLines(const QString& pdfPath)
{
    const QString text = run(QStringLiteral("pdftotext"), {"-layout", pdfPath, "-"});
    QList<QStringList> pages;
    for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) {
                lines << line.simplified();
            }
        }
        pages << lines;
    }
    return pages;
}

// A field of pdfinfo ("Pages", "Page size", "Title").
inline QString info(const QString& pdfPath, const QString& field)
{
    const QRegularExpression pattern(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                     QRegularExpression::MultilineOption);
    return pattern.match(run(QStringLiteral("pdfinfo"), {pdfPath})).captured(1).trimmed();
}

} // namespace pdftools
