#pragma once

#include <QString>
#include <QtGlobal>

// The program's one Qt message handler: writes each message to standard
// output in the colour of its kind (debug blue, info green, warning yellow,
// critical and fatal red), followed by the reset code; no line end, no time
// stamp, no context.
void messageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);
