#pragma once
// One formatting routine for every text the pages, scripts and paper strings
// are built from, so that numbers come out the same way everywhere.
//
// Directives: %d (integer), %s (text), %x (integer in upper-case hexadecimal),
// %.nf (fixed with n decimals), %g (up to 15 significant digits, fixed
// notation below 1e15 and down to 1e-4, trailing zeros dropped), %% (a
// percent sign). Numbers never get grouping; their decimal separator is "."
// unless the caller names another one: a script reads "," as an operator, so
// only HTML values and paper strings may ask for the user's separator.
#include <initializer_list>
#include <QString>

class TFormatArg
{
public:
    TFormatArg(int v) : FGenre(Entier), FEntier(v) {}
    TFormatArg(long v) : FGenre(Entier), FEntier(v) {}
    TFormatArg(long long v) : FGenre(Entier), FEntier(v) {}
    TFormatArg(unsigned v) : FGenre(Entier), FEntier(v) {}
    TFormatArg(double v) : FGenre(Reel), FReel(v) {}
    TFormatArg(const QString& v) : FGenre(Texte), FTexte(v) {}
    TFormatArg(const char* v) : FGenre(Texte), FTexte(QString::fromUtf8(v)) {}

    enum TGenre { Entier, Reel, Texte };
    TGenre Genre() const { return FGenre; }
    long long AsEntier() const { return FEntier; }
    double AsReel() const { return FReel; }
    const QString& AsTexte() const { return FTexte; }

private:
    TGenre FGenre;
    long long FEntier = 0;
    double FReel = 0;
    QString FTexte;
};

// Raises EConvertError, naming the pattern, when a directive is unknown, lacks
// its argument or meets an argument of another kind.
QString Format(const QString& modele, std::initializer_list<TFormatArg> args);
QString FormatSep(QChar separateurDecimal, const QString& modele, std::initializer_list<TFormatArg> args);

// A number as %g writes it.
QString FormatG(double valeur, QChar separateurDecimal = u'.');
