#pragma once
// The keyword language of answer-control formulas: French and English
// keywords (ET/AND, OU/OR, SI/IF, NOT), the scanner's helpers that read a
// number or a keyword's parenthesised arguments, and the cutting of those
// arguments at the separators that stand outside parentheses.
#include "base/tstringlistint.h"
#include "platform/tobject.h"

class TStringList;

class TRD_CstmFormules : public TObject
{
public:
    TRD_CstmFormules();
    ~TRD_CstmFormules() override;
    QString ClassName() const override { return QStringLiteral("TRD_CstmFormules"); }

    enum : qint32 {
        IdET = 100000,
        IdSI = 100001,
        IdOU = 100002,
        IdAND = 100003,
        IdIF = 100004,
        IdOR = 100005,
        IdNOT = 100006
    };

    // Fills the keyword table; derived classes append their own keywords.
    virtual void InitFonctions();
    // Name, trimmed, is a keyword (letter case ignored).
    virtual bool IsFonction(const QString& Name) const;
    // The decimal digits from Pos (0-based) into Nombre; answers the position
    // after them, Pos itself when there are none.
    virtual int LitEntier(const QString& Formule, int Pos, QString& Nombre) const;
    // Text from Pos up to the first "(" kept, then everything up to the ")"
    // that closes it, left out; answers the position after that ")" (the end
    // of the formula when it is missing).
    virtual int LitArguments(const QString& Formule, int Pos, QString& Arguments) const;

    // Raises "Erreur : L'index %d est déjà présent" or "Erreur : La fonction
    // \"%s\" existe déjà".
    void AjouteFonction(const QString& Name, qint32 Id);
    // Pieces between separators outside parentheses, empty ones included,
    // except a last empty one.
    static void Decoupe(const QString& Texte, QChar Separateur, TStringList& List);

protected:
    // The keyword's identifier; -1 for any other word.
    qint32 IdFonction(const QString& Name) const;
    TStringListInt FListFonctions;
};
