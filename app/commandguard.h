#pragma once

#include <QObject>

class PartEditor;

// The one rule for commands while a body part is being edited: a command
// that replaces, switches, saves or sends the program first ends the open
// pop-up with its question ("Save changes?"), so the answer applies to the
// program the pop-up was opened on; when the user goes on editing, the
// command does not run. Every such command is routed through here.
class CommandGuard : public QObject
{
    Q_OBJECT

public:
    explicit CommandGuard(PartEditor *editor, QObject *parent = nullptr);

    // Ends an open pop-up; false when the user goes on editing.
    bool clear();

    // Runs `command` when `signal` of `sender` fires, once no pop-up is open.
    template <typename Sender, typename Signal, typename Command>
    void route(Sender *sender, Signal signal, Command command)
    {
        connect(sender, signal, this, [this, command] {
            if (clear())
                command();
        });
    }

private:
    PartEditor *m_editor;
};
