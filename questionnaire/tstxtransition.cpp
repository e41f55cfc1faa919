/*
 * Reads and writes the "J" line of a transition, where values stand between named marks and flags
 * are bare marks. Reading takes each value out of the text with its marks, then searches what
 * remains for the flags. Writing always emits the seven values, even empty ones, and adds a flag
 * mark only when the flag is set. The names given to `Encadre` and `Extraire` must therefore
 * agree.
 */
#include "questionnaire/tstxtransition.h"

#include "questionnaire/stxligne.h"

namespace {

const QString MarqueImprimable = QStringLiteral("¤IM¤");
const QString MarqueVisibleRet = QStringLiteral("¤VR¤");
const QString MarqueBtnSuivant = QStringLiteral("¤BTNSU¤");
const QString MarqueBtnPrecedent = QStringLiteral("¤BTNPR¤");

QString Ouvrante(const QString& nom)
{
    // The final "¤" keeps names apart: "¤TM¤" is not found in "¤TMA¤".
    return u'¤' + nom + u'¤';
}

QString Fermante(const QString& nom)
{
    return QStringLiteral("¤¤") + nom + QStringLiteral("¤¤");
}

QString Encadre(const QString& nom, const QString& valeur)
{
    return Ouvrante(nom) + valeur + Fermante(nom);
}

// Takes the value between the opening and closing marks of `nom` out of
// `texte`, marks included. False when the opening mark is absent; a value
// without its closing mark runs to the end of the text.
bool Extraire(QString& texte, const QString& nom, QString& valeur)
{
    // "¤FT¤a.txt¤¤FT¤¤¤IM¤" gives "a.txt" and leaves "¤IM¤". The opening mark goes first, so `p`
    // is then the start of the value.
    const QString ouvrante = Ouvrante(nom);
    const qsizetype p = texte.indexOf(ouvrante);
    if (p < 0)
        return false;
    texte.remove(p, ouvrante.size());
    const QString fermante = Fermante(nom);
    const qsizetype f = texte.indexOf(fermante, p);
    // Cutting the text here also removes later values and flags: those numbers and names keep
    // their old values, and the flags read as false.
    if (f < 0) {
        valeur = texte.mid(p);
        texte.truncate(p);
    } else {
        valeur = texte.mid(p, f - p);
        texte.remove(p, f - p + fermante.size());
    }
    return true;
}

void ExtraireNombre(QString& texte, const QString& nom, qint32& champ, qint32 siErreur)
{
    // A missing mark leaves `champ` unchanged; a value that is present but not an integer sets it
    // to `siErreur`.
    QString valeur;
    if (Extraire(texte, nom, valeur))
        champ = StxLigne::EntierOuDefaut(valeur, siErreur);
}

} // namespace

void TStxTransition::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    QString texte = StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';');
    // Values come out first so that a file name holding a flag mark cannot
    // set that flag.
    Extraire(texte, QStringLiteral("FT"), FichierText);
    Extraire(texte, QStringLiteral("FI"), FichierImage);
    Extraire(texte, QStringLiteral("FM"), FichierMultimedia);
    ExtraireNombre(texte, QStringLiteral("TM"), TempsMini, -1);
    ExtraireNombre(texte, QStringLiteral("TMA"), TempsMaxi, -1);
    // Unreadable times and `QNext` become -1, but an unreadable `TypeQuit` becomes 1.
    ExtraireNombre(texte, QStringLiteral("TQ"), TypeQuit, 1);
    ExtraireNombre(texte, QStringLiteral("QN"), QNext, -1);
    // Flags have no value to keep, so a missing mark clears them.
    Imprimable = texte.contains(MarqueImprimable);
    VisibleRet = texte.contains(MarqueVisibleRet);
    BtnSuivant = texte.contains(MarqueBtnSuivant);
    BtnPrecedent = texte.contains(MarqueBtnPrecedent);
}

void TStxTransition::Sauver(TStringList& lignes, int question) const
{
    // An empty file name is written as "¤FT¤¤¤FT¤¤", so reading the line clears an older name
    // instead of keeping it.
    QString ligne = u'J' + QString::number(question) + u';' + Encadre(QStringLiteral("FT"), FichierText) +
                    Encadre(QStringLiteral("FI"), FichierImage) +
                    Encadre(QStringLiteral("FM"), FichierMultimedia) +
                    Encadre(QStringLiteral("TM"), QString::number(TempsMini)) +
                    Encadre(QStringLiteral("TMA"), QString::number(TempsMaxi)) +
                    Encadre(QStringLiteral("TQ"), QString::number(TypeQuit)) +
                    Encadre(QStringLiteral("QN"), QString::number(QNext));
    if (Imprimable)
        ligne += MarqueImprimable;
    if (VisibleRet)
        ligne += MarqueVisibleRet;
    if (BtnSuivant)
        ligne += MarqueBtnSuivant;
    if (BtnPrecedent)
        ligne += MarqueBtnPrecedent;
    lignes.Add(ligne);
}

bool TStxTransition::Assign(const TStx& source)
{
    // The cast comes before any copy, so a refused source changes nothing.
    const auto* s = dynamic_cast<const TStxTransition*>(&source);
    if (!s)
        return false;
    FichierText = s->FichierText;
    FichierImage = s->FichierImage;
    FichierMultimedia = s->FichierMultimedia;
    TempsMini = s->TempsMini;
    TempsMaxi = s->TempsMaxi;
    TypeQuit = s->TypeQuit;
    QNext = s->QNext;
    Imprimable = s->Imprimable;
    VisibleRet = s->VisibleRet;
    return true;
}
