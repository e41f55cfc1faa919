#pragma once
#include <QCoreApplication>
#include <QString>

// Texts of the data-entry program that a translation catalogue may replace
// (keywords and folder names included): read them at the moment of use, so
// that the catalogue in use decides.

// The language sub-folder of the models, spelling and study folders.
inline QString SDossierLangue()
{
    return QCoreApplication::translate("Saisie", "FRA\\");
}

// The command-line word that asks to correct a stored respondent.
inline QString SMotCorrect()
{
    return QCoreApplication::translate("Saisie", "CORRECT");
}

// Registry key (under HKEY_CURRENT_USER) of the data-entry program's
// settings; the last study folder is its sub-key "GEN", value "PATH".
inline QString SCleRegistreSaisie()
{
    return QCoreApplication::translate("Saisie", "SOFTWARE\\MARLOW FIELD\\Vultar 7\\Vultar_E");
}
