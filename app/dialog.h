#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class ProgramModel;
class ProgramScene;
class ProgressPictures;

namespace Ui {
class Dialog;
}

// The frameless loading splash: a banner with a progress bar. Half a second
// after it is built it creates the main window, which reports its progress
// back here; the report of 100 closes the splash.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

    void setProgress(int value);
    // The main window takes the model and its scene, when the splash made
    // them while it waited (null otherwise); they are the window's then.
    void handOver(ProgramModel **model, ProgramScene **scene);
    // A program file the main window opens once its first frame is on the
    // screen (`mevolta FILE`); empty for none.
    void setStartFile(const QString &fileName) { m_startFile = fileName; }

private:
    void startMainWindow();
    void prepareNext();

    Ui::Dialog *ui;
    ProgressPictures *m_pictures;
    // What the main window's construction and its first frame need, made
    // one step per idle moment while the splash waits, so that the window
    // finds it ready: the model and its scene with the body and the pairs,
    // the progress bar's pictures, the icons, the dots' outlines and the
    // fonts; then the pictures that light a part on hover, for hovers soon
    // after start.
    QList<std::function<void()>> m_steps;
    QElapsedTimer m_sinceBuilt;
    ProgramModel *m_model = nullptr;
    ProgramScene *m_scene = nullptr;
    QString m_startFile;
};
