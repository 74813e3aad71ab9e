/*
 * Asks its questions in modal message boxes and reads the answer by comparing the clicked button
 * with the ones added, so translated captions play no part in the result.
 */
#include "app/prompts.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

Prompts::SaveAnswer Prompts::askSaveChanges(QWidget *parent)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("saveChangesBox"));
    box.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    box.setIcon(QMessageBox::Question);
    box.setText(tr("Save changes?"));
    QPushButton *save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape or closing the box counts as Cancel, so dismissing it neither saves nor discards.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Save;
    return box.clickedButton() == discard ? Discard : Cancel;
}

bool Prompts::askYesNo(const QString &text)
{
    QMessageBox box;
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
    box.addButton(tr("No"), QMessageBox::RejectRole);
    box.exec();
    // Escape presses No, the only button with the reject role, so dismissing the box gives false.
    return box.clickedButton() == yes;
}
