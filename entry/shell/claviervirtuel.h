#pragma once
#include <QString>

// Typing rules of the on-screen keyboards and of the numeric pad, kept apart
// from the widgets so the edit they type into is only read and written back.
struct TEtatSaisieClavier
{
    QString Texte;
    qint32 Curseur = 0;   // 0-based caret
    qint32 Selection = 0; // length of the selection starting at the caret
    qint32 MaxLength = 32767;
};

namespace ClavierVirtuel {

// A key's character in the case shown: only A-Z and a-z change, accented
// letters and symbols go through untouched.
QString AppliqueCasse(const QString& Texte, bool Minuscules);

// Types `Texte` over the selection; refused (false, state unchanged) once the
// text without its selection has reached `MaxLength`.
bool Insere(TEtatSaisieClavier& Etat, const QString& Texte, bool Minuscules);

// The keyboards' erase keys and caret keys.
void EffaceAvant(TEtatSaisieClavier& Etat);
void EffaceApres(TEtatSaisieClavier& Etat);
void Debut(TEtatSaisieClavier& Etat);
void Fin(TEtatSaisieClavier& Etat);
void Gauche(TEtatSaisieClavier& Etat);
void Droite(TEtatSaisieClavier& Etat);

// The numeric pad: the sign and the decimal comma ignore the length limit.
void Moins(TEtatSaisieClavier& Etat);
void Virgule(TEtatSaisieClavier& Etat);
void EffacerNum(TEtatSaisieClavier& Etat);

// What a key of the two-layer digit row sends: the digit layer while the
// layer indicator is hidden, the symbol layer while it is shown. `Touche` is
// the key's name ("Touche_2e"); empty when the key has no two layers.
QString ToucheDeuxCouches(const QString& Touche, bool Symboles);

} // namespace ClavierVirtuel
