#pragma once

#include <QString>

// A one-line progress bar on standard error, drawn only when standard error
// is a terminal.
class ProgressBar
{
public:
    ProgressBar(const QString &label, int total);
    ~ProgressBar();

    void setValue(int value);
    // From the second attempt on, the line names the attempt.
    void setAttempt(int attempt, int attempts);
    // Ends the line (once).
    void finish();

private:
    QString m_label;
    int m_total;
    int m_value = -1;
    int m_attempt = 1;
    int m_attempts = 1;
    bool m_enabled;
    bool m_finished = false;
};
