#pragma once
#include <QString>
#include <QStringList>

// The layout model of touch entry that ships with the program, so that a
// study whose document asks for touch entry opens without a model made by
// hand. It is written beside the program when the program is built: there
// touch entry finds it when no model is chosen (the first "*.pcg" of the
// program folder), and the models folder is that folder when no other
// holds a model. It bears no name, so the model lists of the main window
// and of the model manager, which show named models only, stay as they
// were.
namespace ModeleTactileDefaut {

// The model's file name.
inline const QString SFichier = QStringLiteral("Tactile.pcg");

// The pictures the model names, which it needs to start (boxes and keys)
// or shows (the home screen), in the model's folder.
QStringList Images();

// Writes the model and its pictures into `Dossier` (created when missing),
// replacing those there. Raises the platform's file error when a file
// cannot be written.
void Ecrit(const QString& Dossier);

} // namespace ModeleTactileDefaut
