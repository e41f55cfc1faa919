/*
 * Keeps the table of formula keywords with their identifiers and offers scanning helpers for
 * formula texts. Lookups ignore case and surrounding blanks, and AjouteFonction keeps names and
 * identifiers unique. The helpers hold no state: they take a position and return the next one to
 * read from.
 */
#include "survey/model/trd_cstmformules.h"

#include "platform/exception.h"
#include "platform/tstringlist.h"

TRD_CstmFormules::TRD_CstmFormules()
{
    // During construction this call reaches only this class's version, so a derived class has to
    // run its own InitFonctions to add keywords.
    InitFonctions();
}
TRD_CstmFormules::~TRD_CstmFormules() = default;

void TRD_CstmFormules::InitFonctions()
{
    // Emptying the table first lets the method run again without hitting the duplicate checks in
    // AjouteFonction.
    FListFonctions.Clear();
    AjouteFonction(QStringLiteral("ET"), IdET);
    AjouteFonction(QStringLiteral("SI"), IdSI);
    AjouteFonction(QStringLiteral("OU"), IdOU);
    AjouteFonction(QStringLiteral("AND"), IdAND);
    AjouteFonction(QStringLiteral("IF"), IdIF);
    AjouteFonction(QStringLiteral("OR"), IdOR);
    AjouteFonction(QStringLiteral("NOT"), IdNOT);
}

qint32 TRD_CstmFormules::IdFonction(const QString& Name) const
{
    const QString nom = Name.trimmed();
    if (nom.isEmpty())
        return -1;
    for (int i = 0; i < FListFonctions.Count(); ++i)
        if (FListFonctions[i].compare(nom, Qt::CaseInsensitive) == 0)
            return FListFonctions.GetEntier(i);
    // Since -1 means not found, it cannot serve as the identifier of a keyword.
    return -1;
}

bool TRD_CstmFormules::IsFonction(const QString& Name) const
{
    return IdFonction(Name) != -1;
}

void TRD_CstmFormules::AjouteFonction(const QString& Name, qint32 Id)
{
    if (FListFonctions.IndexOfInt(Id) >= 0)
        throw Exception(QStringLiteral("Erreur : L'index %1 est déjà présent").arg(Id));
    if (IsFonction(Name))
        throw Exception(QStringLiteral("Erreur : La fonction \"%1\" existe déjà").arg(Name));
    FListFonctions.Add(Name, Id);
}

int TRD_CstmFormules::LitEntier(const QString& Formule, int Pos, QString& Nombre) const
{
    int fin = Pos;
    // Signs and decimal marks stop the scan: "12+3" read from 0 gives "12" and position 2, and
    // from 2 gives an empty number and position 2 again.
    while (fin < Formule.size() && Formule.at(fin) >= u'0' && Formule.at(fin) <= u'9')
        ++fin;
    Nombre = Formule.mid(Pos, fin - Pos);
    return fin;
}

int TRD_CstmFormules::LitArguments(const QString& Formule, int Pos, QString& Arguments) const
{
    Arguments.clear();
    int i = Pos;
    while (i < Formule.size() && Formule.at(i) != u'(')
        Arguments += Formule.at(i++);
    int niveau = 0;
    for (; i < Formule.size(); ++i) {
        const QChar c = Formule.at(i);
        if (c == u'(') {
            // The level is tested before it is raised, so only the outermost parenthesis is
            // dropped. From position 0, "(A,(B))+1" gives "A,(B)" and answers 7, the position of
            // the plus sign.
            if (niveau++ == 0)
                continue;
        } else if (c == u')') {
            if (--niveau == 0)
                return i + 1;
        }
        Arguments += c;
    }
    return static_cast<int>(Formule.size());
}

void TRD_CstmFormules::Decoupe(const QString& Texte, QChar Separateur, TStringList& List)
{
    List.Clear();
    QString piece;
    int niveau = 0;
    for (const QChar c : Texte) {
        if (c == u'(')
            ++niveau;
        else if (c == u')')
            --niveau;
        // With ';' as separator, "A;(B;C);" gives "A" and "(B;C)". A surplus closing parenthesis
        // takes the level below 0, where cutting still goes on.
        if (c == Separateur && niveau <= 0) {
            List.Add(piece);
            piece.clear();
        } else
            piece += c;
    }
    if (!piece.isEmpty())
        List.Add(piece);
}
