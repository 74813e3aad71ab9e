#pragma once

// The exit codes of mevolta-cli. They are part of the tool's interface:
// scripts test them, so a value never changes meaning.
enum ExitCode {
    ExitOk = 0,
    ExitFailure = 1,           // anything not listed below (e.g. PDF rendering failed)
    ExitUsage = 2,             // wrong command line
    ExitInvalidInput = 3,      // input missing, unreadable or not a valid program
    ExitNoAnswer = 4,          // port cannot be opened, or the unit never answered
    ExitLinkBroken = 5,        // the link broke during a transfer (silence, hang-up, write failed),
                               // or the read-back after send differs from what was sent
    ExitOutputNotWritable = 6, // the output file cannot be written
    ExitWidthBeyondCode = 7    // send without --clamp: the program gives widths above 175 us
};
