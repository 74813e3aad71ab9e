/*
 * Shows progress by rewriting one terminal line, starting each drawing with a carriage return.
 * setValue() skips calls that change nothing, setAttempt() forces a redraw, and finish() closes
 * the line, after which nothing more is drawn.
 */
#include "progressbar.h"

#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar(const QString &label, int total)
    : m_label(label)
    , m_total(total > 0 ? total : 1)
    , m_enabled(isatty(fileno(stderr)) == 1)
{}

ProgressBar::~ProgressBar()
{
    finish();
}

void ProgressBar::setValue(int value)
{
    if (!m_enabled || m_finished || value == m_value)
        return;
    m_value = qBound(0, value, m_total);
    constexpr int Width = 40;
    // Whole-number division rounds down: 5 of 16 gives 5 * 40 / 16 = 12 marks, and only the full
    // total fills all 40.
    const int filled = m_value * Width / m_total;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(Width - filled, QLatin1Char('.'));
    const QString attempt =
        m_attempt > 1 ? QStringLiteral(" (attempt %1 of %2)").arg(m_attempt).arg(m_attempts) : QString();
    std::fprintf(stderr, "\r%s [%s] %d/%d%s", qPrintable(m_label), qPrintable(bar), m_value, m_total,
                 qPrintable(attempt));
    std::fflush(stderr);
}

void ProgressBar::finish()
{
    // A negative m_value means no bar was drawn yet, so there is no line to end.
    if (!m_enabled || m_finished || m_value < 0)
        return;
    m_finished = true;
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void ProgressBar::setAttempt(int attempt, int attempts)
{
    if (attempt == m_attempt && attempts == m_attempts)
        return;
    m_attempt = attempt;
    m_attempts = attempts;
    const int value = m_value < 0 ? 0 : m_value;
    // With -1 here, setValue() does not take the unchanged value for a repeat.
    m_value = -1;
    setValue(value);
}
