#pragma once

#include <QString>

// A caption as it is shown and read out: its mnemonic marks taken out ("&&" is one "&").
QString withoutMnemonic(const QString& caption);
