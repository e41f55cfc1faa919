/*
 * Finds calls of text functions in a formula, computes them from the questionnaire's answers and
 * puts the result texts in their place. Parcourt does the recognising for both evaluation and
 * AppelsFormuleObjet, which only lists the calls. In evaluation, Executer picks the computation by
 * function number, and ResoudreArgument may go back through TraitementFormule for a nested call.
 * Questions are reached by screen number through QuestionEcran, and TReleveEntrees is told of
 * numbers, ranges and clock readings along the way. An argument that cannot be used generally
 * gives an empty text, or "0" for a count, rather than an error.
 */
#include "questionnaire/tvultarformule.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "base/tstringlistreel.h"
#include "platform/clock.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"
#include "platform/tstringlist.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/texteformule.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

// The place of a name here is its function number, so the order must stay that of the enum
// Fonction: "YEAR" is at place 4, the value of fYear.
const char* const kNomsFonctionsTexte[] = {
    "SCORERANK", "RANK", "POSITION", "RNB",     "YEAR", "MONTH",      "DAY",    "DAYWEEK",
    "ANNEE",     "MOIS", "JOUR",     "JOURSEM", "NOW",  "MAINTENANT", "VALINT", "VALFLOAT"};

// Plain ASCII letters only; an accented letter, a digit or "@" counts as the end of a possible
// name in Parcourt.
bool EstLettre(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// From `i` (the character after a function name): the characters before the
// first "(" as they are, then the inside of that parenthesis with nested
// pairs kept; a parenthesis within a quoted text is text. `i` ends after the
// closing ")" (or at the end of the text).
QString LireArgument(const QString& texte, qsizetype& i)
{
    const TLectureFormule lecture(texte);
    const qsizetype ouvrante = lecture.Cherche(u"(", i);
    // With no parenthesis at all the rest of the text becomes the argument, and the caller's walk
    // ends there.
    if (ouvrante < 0) {
        const QString argument = texte.mid(i);
        i = texte.size();
        return argument;
    }
    const qsizetype fermante = lecture.Fermeture(ouvrante);
    const QString avant = texte.mid(i, ouvrante - i);
    // An unclosed parenthesis is read as if it closed at the end of the text: "(V2" gives "V2".
    if (fermante < 0) {
        i = texte.size();
        return avant + texte.mid(ouvrante + 1);
    }
    i = fermante + 1;
    return avant + texte.mid(ouvrante + 1, fermante - ouvrante - 1);
}

// Drops one leading letter and the blanks on both sides of it, so " V 6" and "6" both give "6".
QString SansV(const QString& texte)
{
    QString t = texte.trimmed();
    if (t.startsWith(QLatin1Char('V')) || t.startsWith(QLatin1Char('v')))
        t.remove(0, 1);
    return t.trimmed();
}

bool Entier(const QString& texte, qint32& valeur)
{
    return EstEntier(texte) && LitEntier(texte, valeur);
}

bool EntreGuillemets(const QString& t, QChar guillemet)
{
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    return t.size() >= 2 && t.front() == guillemet && t.back() == guillemet;
}

// Parts between the ";" outside quoted texts and parentheses, the double
// quotes removed; a last part only when it is not empty.
QStringList DecoupeArguments(const QString& texte)
{
    QStringList parties = TLectureFormule(texte).CoupeArguments(QLatin1Char(';'));
    // "V3;V1,V2;" thus gives two parts, not three. Empty parts elsewhere stay, because callers
    // read the parts by their place.
    if (!parties.isEmpty() && parties.back().remove(QLatin1Char('"')).isEmpty())
        parties.removeLast();
    for (QString& partie : parties)
        partie.remove(QLatin1Char('"'));
    return parties;
}

// 0-based place of the first ";" outside quoted texts; -1 when none.
qsizetype PointVirguleHorsGuillemets(const QString& texte)
{
    const TLectureFormule lecture(texte);
    for (const TLectureFormule::Piece& p : lecture.Pieces())
        if (p.genre == TLectureFormule::Genre::Separateur && texte[p.debut] == QLatin1Char(';'))
            return p.debut;
    return -1;
}

// A date, optionally followed by a time, in the regional short format.
bool TexteVersDateHeure(const QString& texte, QDateTime& resultat)
{
    const RegionalSettings& rs = RegionalSettings::Current();
    const QString t = texte.trimmed();
    QDate date;
    // The whole text is tried as a date first; only then is it cut at its first blank into a date
    // and a time.
    if (rs.TryStrToDate(t, date)) {
        resultat = QDateTime(date, QTime(0, 0));
        return true;
    }
    const qsizetype blanc = t.indexOf(QLatin1Char(' '));
    if (blanc <= 0 || !rs.TryStrToDate(t.left(blanc), date))
        return false;
    const QStringList parties = t.mid(blanc + 1).trimmed().split(rs.TimeSeparator);
    // Hours and minutes are required, seconds are optional: with ":" as separator, "8:30" fills 8,
    // 30, 0. `resultat` is written only on success.
    if (parties.size() < 2 || parties.size() > 3)
        return false;
    int hms[3] = {0, 0, 0};
    for (int k = 0; k < parties.size(); ++k) {
        bool ok = false;
        hms[k] = parties[k].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    const QTime heure(hms[0], hms[1], hms[2]);
    if (!heure.isValid())
        return false;
    resultat = QDateTime(date, heure);
    return true;
}

} // namespace

QStringList ArgumentsFormuleObjet(const QString& texte)
{
    return DecoupeArguments(texte);
}

qsizetype PointVirguleFormuleObjet(const QString& texte)
{
    return PointVirguleHorsGuillemets(texte);
}

bool NumeroQuestionFormuleObjet(const QString& texte, qint32& numero)
{
    return Entier(SansV(texte), numero);
}

// Keeps the order of the list and its duplicates: "V3,7:5,6" gives 3, 5, 6, 7, 6. Only ranges are
// held to `borne`; a single number is kept whatever its size, so callers pass it through
// QuestionEcran, which rejects numbers out of range.
std::vector<qint32> ListeVariables(const QString& liste, qint32 borne, bool Lue)
{
    std::vector<qint32> numeros;
    for (const QString& element : liste.split(QLatin1Char(','))) {
        const qsizetype deuxPoints = element.indexOf(QLatin1Char(':'));
        if (deuxPoints < 0) {
            if (qint32 n = 0; Entier(SansV(element), n)) {
                numeros.push_back(n);
                if (Lue)
                    TReleveEntrees::NoteNumero(n);
            }
            continue;
        }
        qint32 a = 0, b = 0;
        if (!Entier(SansV(element.left(deuxPoints)), a) || !Entier(SansV(element.mid(deuxPoints + 1)), b))
            continue;
        // Told before the swap and the clipping, so the range is reported with its ends as
        // written.
        if (Lue)
            TReleveEntrees::NotePlage(a, b, QLatin1Char(','));
        if (a > b)
            std::swap(a, b);
        // Numbers beyond the screens name nothing: a range is kept within
        // them so that a typing slip cannot make a list of millions.
        for (qint32 n = std::max(a, 1); n <= std::min(b, borne); ++n)
            numeros.push_back(n);
    }
    return numeros;
}

QStringList TVultarFormule::NomsFonctions()
{
    QStringList noms;
    for (const char* nom : kNomsFonctionsTexte)
        noms.append(QString::fromLatin1(nom));
    return noms;
}

TVultarFormule::TVultarFormule(TvultarParam* param) : FParam(param)
{
    int numero = 0;
    for (const char* nom : kNomsFonctionsTexte)
        FListFonctions.Add(QString::fromLatin1(nom), numero++);
}

int TVultarFormule::NumeroFonction(const QString& nom) const
{
    if (nom.isEmpty())
        return -1;
    // The name is looked up as written first, then without its "@". The number returned is the one
    // stored with the name by the constructor.
    int i = FListFonctions.IndexOf(nom);
    if (i < 0 && nom.startsWith(QLatin1Char('@')))
        i = FListFonctions.IndexOf(nom.mid(1));
    return i < 0 ? -1 : FListFonctions.GetEntier(i);
}

// Letters pile up in `enAttente` until another character comes; if the pile is then a function
// name, the call is read, otherwise the character joins the pile. Since the pile is emptied only
// after a call, "1+YEAR" never matches. In "YEAR(V1)+2" the call is replaced and "+2" is kept as
// text. A name that ends the formula with nothing after it, such as "NOW", is not tested and stays
// text; "NOW()" is a call.
bool TVultarFormule::Parcourt(const QString& Formule, QString& Value,
                              const std::function<QString(const AppelFormuleObjet&)>& appel) const
{
    Value.clear();
    QString enAttente;
    bool trouve = false;
    qsizetype i = 0;
    while (i < Formule.size()) {
        const QChar c = Formule[i];
        if (EstLettre(c)) {
            enAttente += c;
            ++i;
            continue;
        }
        const int fonction = NumeroFonction(enAttente);
        if (fonction < 0) {
            enAttente += c;
            ++i;
            continue;
        }
        // `i` still stands on the character after the name; LireArgument moves it past the call,
        // which is what makes the loop advance.
        const QString argument = LireArgument(Formule, i);
        Value += appel(AppelFormuleObjet{fonction, enAttente, argument});
        enAttente.clear();
        trouve = true;
    }
    Value += enAttente;
    return trouve;
}

bool TVultarFormule::TraitementFormule(const QString& Formule, QString& Value)
{
    return Parcourt(Formule, Value,
                    [this](const AppelFormuleObjet& a) { return Executer(a.fonction, a.argument); });
}

QList<AppelFormuleObjet> AppelsFormuleObjet(const QString& texte, QString* reste)
{
    // A null questionnaire is enough because Parcourt only reads names and arguments and the
    // callback computes nothing. Calls nested in an argument are not listed: they stay in that
    // argument's text.
    const TVultarFormule objet(nullptr);
    QList<AppelFormuleObjet> appels;
    QString autour;
    objet.Parcourt(texte, autour, [&appels](const AppelFormuleObjet& a) {
        appels.append(a);
        return QString();
    });
    if (reste)
        *reste = autour;
    return appels;
}

bool LitUnArgumentFormuleObjet(int fonction)
{
    // Relies on the date parts, English then French, being consecutive in the enum, from 4 to 11.
    return (fonction >= TVultarFormule::fYear && fonction <= TVultarFormule::fJourSem) ||
           fonction == TVultarFormule::fValInt || fonction == TVultarFormule::fValFloat;
}

ArgumentFormuleObjet LitArgumentFormuleObjet(const QString& argument)
{
    using G = ArgumentFormuleObjet::Genre;
    ArgumentFormuleObjet lu;
    const QString a = argument.trimmed();
    if (a.isEmpty())
        return lu;
    // Quotes are tested before questions, so that a quoted V3 stays a text and does not name
    // question 3.
    if (EntreGuillemets(a, QLatin1Char('"')) || EntreGuillemets(a, QLatin1Char('\'')) ||
        EntreGuillemets(a, QChar(0x00A4))) {
        lu.genre = G::Cite;
        lu.texte = a.mid(1, a.size() - 2).trimmed();
        return lu;
    }
    // Blanks after the letter, as the expression tree reads a question.
    static const QRegularExpression question(QStringLiteral("^[Vv]\\s*(\\d{1,9})$"));
    if (const QRegularExpressionMatch m = question.match(a); m.hasMatch()) {
        lu.genre = G::Question;
        lu.question = m.captured(1).toInt();
        return lu;
    }
    // Must come before the search for a named question: "YEAR(V1)" contains "V1" and would
    // otherwise be judged Illisible.
    if (!AppelsFormuleObjet(a).isEmpty()) {
        lu.genre = G::Appel;
        return lu;
    }
    // Resolved, a question named beside anything else would leave its
    // answer's text among other characters, or no text at all.
    static const QRegularExpression nommee(QStringLiteral("[Vv]\\d"));
    // Blanks are removed first so that "V 1+1" is caught like "V1+1". A plain "12" names nothing
    // and is a Valeur.
    lu.genre = nommee.match(SupprimeBlancs(a)).hasMatch() ? G::Illisible : G::Valeur;
    lu.texte = a;
    return lu;
}

QString RefusArgumentFormuleObjet(const AppelFormuleObjet& appel)
{
    if (!LitUnArgumentFormuleObjet(appel.fonction))
        return QString();
    const ArgumentFormuleObjet lu = LitArgumentFormuleObjet(appel.argument);
    // Both texts go in through a single arg call, so a "%1" typed in the argument is not taken for
    // a placeholder.
    if (lu.genre == ArgumentFormuleObjet::Genre::Illisible)
        return QStringLiteral("« %1 » lit une question ou un texte, pas « %2 »")
            .arg(appel.nom, appel.argument.trimmed());
    if (lu.genre == ArgumentFormuleObjet::Genre::Appel)
        for (const AppelFormuleObjet& interieur : AppelsFormuleObjet(appel.argument.trimmed()))
            if (const QString refus = RefusArgumentFormuleObjet(interieur); !refus.isEmpty())
                return refus;
    return QString();
}

bool QuestionTestRnb(const QString& test, qint32& numero)
{
    // The letter is required here, unlike in SansV: a bare "3" has to remain a value to test, not
    // become question 3.
    return (test.startsWith(QLatin1Char('V')) || test.startsWith(QLatin1Char('v'))) &&
           Entier(test.mid(1), numero);
}

QString TVultarFormule::Executer(int fonction, const QString& argument)
{
    switch (fonction) {
    case fScoreRank:
        return Rang(argument, true);
    case fRank:
        return Rang(argument, false);
    case fPosition:
        return Position(argument);
    case fRnb:
        return Rnb(argument);
    case fYear:
    case fMonth:
    case fDay:
    case fDayWeek:
        return PartieDate(fonction, argument);
    case fAnnee:
    case fMois:
    case fJour:
    case fJourSem:
        // Shifts a French number onto its English one, fMois 9 - 8 + 4 = 5 being fMonth, so
        // PartieDate handles four cases only.
        return PartieDate(fonction - fAnnee + fYear, argument);
    case fNow:
    case fMaintenant:
        // Noted because the result depends on the clock and not only on the answers.
        TReleveEntrees::NoteHorloge();
        return ReelVersTexteVariant(Now());
    case fValInt:
    case fValFloat: {
        if (argument.trimmed().isEmpty())
            return QString();
        const QString valeur = ResoudreArgument(argument);
        // A filter, not a conversion: the text is returned as it is when it passes the test, and
        // becomes empty otherwise.
        const bool garde = fonction == fValInt ? EstEntier(valeur) : EstNombre(valeur);
        return garde ? valeur : QString();
    }
    default:
        return QString();
    }
}

TVultarQuestion* TVultarFormule::QuestionEcran(qint32 n) const
{
    if (!FParam || n < 1 || n > FParam->NbVraiChamps())
        return nullptr;
    return FParam->GetQuestionLien(n);
}

// Tries the readings from the most precise to the loosest: quoted text, single question, nested
// calls, then questions named within a text. An unanswered question gives an empty text, while a
// number without a screen leaves the argument as written.
QString TVultarFormule::ResoudreArgument(const QString& argument)
{
    const ArgumentFormuleObjet lu = LitArgumentFormuleObjet(argument);
    if (lu.genre == ArgumentFormuleObjet::Genre::Cite)
        return lu.texte;
    const QString a = argument.trimmed();
    // The question the reading names, however it is written («V 6», «v06»),
    // as the page takes it.
    if (lu.genre == ArgumentFormuleObjet::Genre::Question) {
        TReleveEntrees::NoteNumero(lu.question);
        if (TVultarQuestion* q = QuestionEcran(lu.question))
            return q->Repondu ? TexteFormule(*q) : QString();
        return a;
    }
    QString valeur;
    // Once a call has been replaced, the result is final: questions named in the text around it
    // are not looked up.
    if (TraitementFormule(a, valeur))
        return valeur;
    if (!FParam)
        return a;
    const qint32 nb = FParam->NbVraiChamps();
    const std::vector<qint32> liste = ListeVariables(a, nb);
    // The set makes each question come up once, in ascending order.
    const std::set<qint32> nommees(liste.begin(), liste.end());
    QString resultat = a;
    for (qint32 n : nommees) {
        TVultarQuestion* q = QuestionEcran(n);
        if (!q)
            continue;
        // A question named with a small "v" as with a capital: the list
        // read it so.
        const QString nom = QStringLiteral("V%1").arg(n);
        const qsizetype p = resultat.indexOf(nom, 0, Qt::CaseInsensitive);
        if (p >= 0)
            resultat.replace(p, nom.size(), q->Repondu ? TexteFormule(*q) : QString());
    }
    return resultat;
}

// Reads "question;answer code", for instance "V3;2". Both numbers must be integers above zero and
// the question must have been answered, otherwise the result is empty.
QString TVultarFormule::Rang(const QString& argument, bool score)
{
    const qsizetype p = argument.indexOf(QLatin1Char(';'));
    if (p < 0)
        return QString();
    qint32 n = 0, r = 0;
    if (!Entier(SansV(argument.left(p)), n))
        return QString();
    // Noted before the code and the answer are checked, so the question counts as read even when
    // the result is empty.
    TReleveEntrees::NoteNumero(n);
    if (!Entier(argument.mid(p + 1).trimmed(), r) || n <= 0 || r <= 0)
        return QString();
    TVultarQuestion* q = QuestionEcran(n);
    if (!q || !q->Repondu)
        return QString();
    auto* quali = dynamic_cast<TvultarQuali*>(q);
    // With a single possible answer, or a question that is not a TvultarQuali, there is no order
    // to search: the rank is 1 and the score is that of the question, whatever code was asked.
    if (!quali || quali->NbrRep == 1)
        return score ? ReelVersTexteVariant(q->GetScore()) : QStringLiteral("1");
    // The place among the answers in the order they were given.
    const qint32 k = quali->ARepondu(r);
    // If the answers were given in the order 4, 2, 7, code 2 has place 2 and code 5 has none,
    // which gives an empty text.
    if (k < 1)
        return QString();
    return score ? ReelVersTexteVariant(quali->Score(k)) : QString::number(k);
}

// Reads "question;list", then optionally "D" for descending and "1" for ties sharing a place, as
// in "V3;V1:V5;D;1". The question must itself be in the list and answered, otherwise the result is
// empty.
QString TVultarFormule::Position(const QString& argument)
{
    const QStringList parties = DecoupeArguments(argument);
    if (parties.size() < 2)
        return QString();
    const bool descendant =
        parties.size() > 2 && MajusculeSansAccent(parties[2].trimmed()) == QStringLiteral("D");
    const bool exAequo = parties.size() > 3 && parties[3].trimmed() == QStringLiteral("1");
    qint32 n = 0;
    const bool numero = Entier(SansV(parties[0]), n);
    if (numero)
        TReleveEntrees::NoteNumero(n);
    // Called before the test on `FParam`, so the list is noted even without a questionnaire; the
    // bound of 0 then yields no number from ranges.
    const std::vector<qint32> liste = ListeVariables(parties[1], FParam ? FParam->NbVraiChamps() : 0, true);
    if (!FParam || liste.empty() || !numero || std::find(liste.begin(), liste.end(), n) == liste.end())
        return QString();

    // Each value is filed under its screen number in five digits, 3 as "00003", so that the
    // question can be found again by this key once the sort has moved the values.
    auto cle = [](qint32 numero) { return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')); };
    TStringListReel valeurs;
    for (qint32 numero : liste) {
        TVultarQuestion* q = QuestionEcran(numero);
        // Unanswered questions take no place, so they do not shift the others.
        if (q && q->Repondu)
            valeurs.Add(cle(numero), q->GetAsreal());
    }
    valeurs.Tri();
    int f = valeurs.IndexOf(cle(n));
    if (f < 0)
        return QString();
    const double valeur = valeurs.GetReel(f);
    if (exAequo)
        f = valeurs.IndexOfReel(valeur);
    const int nb = valeurs.Count();
    if (!descendant)
        return QString::number(f + 1);
    // Counts from the largest value down to the first one equal. With 5, 8, 8, 12 and a value of
    // 8, k = 1 meets 12 and k = 2 meets 8, so both 8s get "2"; without the tie option they get "3"
    // and "2".
    if (exAequo) {
        for (int k = 1; k <= nb; ++k)
            if (valeurs.GetReel(nb - k) == valeur)
                return QString::number(k);
    }
    return QString::number(nb - f);
}

// Tries the reserved words first, then an integer as an answer code, then the answer's text, and
// last the labels. An integer is settled by its code alone and is never compared with texts.
bool TVultarFormule::TesteQuestion(TVultarQuestion& q, const QString& test) const
{
    const QString cle = MajusculeSansAccent(test.trimmed());
    if (cle == QStringLiteral("RQ"))
        return q.Repondu;
    if (cle == QStringLiteral("NR"))
        return !q.Repondu;
    if (cle == QStringLiteral("NC"))
        return q.Fnc;
    qint32 r = 0;
    if (Entier(test.trimmed(), r))
        return q.ReponduRep(r);
    QString attendu = test;
    attendu.remove(QLatin1Char('"'));
    if (TexteFormule(q).compare(attendu, Qt::CaseInsensitive) == 0)
        return true;
    auto* quali = dynamic_cast<TvultarQuali*>(&q);
    // Several answers may have been given, so each one's own label is compared as well, ignoring
    // case.
    if (!quali || quali->NbrRep <= 1)
        return false;
    const TStringList& libelles = quali->Getreponses();
    for (int k = 0; k < quali->LeNbRep; ++k) {
        const int code = quali->rep[size_t(k)];
        // Codes count from 1 and labels from 0, so code 3 reads label 2; a code without a label is
        // skipped.
        if (code >= 1 && code <= libelles.Count() &&
            libelles[code - 1].compare(attendu, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TVultarFormule::Rnb(const QString& argument)
{
    const qsizetype p = PointVirguleHorsGuillemets(argument);
    if (p < 0)
        return QStringLiteral("0");
    QString test = argument.left(p).trimmed();
    if (qint32 n = 0; QuestionTestRnb(test, n)) {
        TReleveEntrees::NoteNumero(n);
        if (TVultarQuestion* q = QuestionEcran(n))
            test = TexteFormule(*q);
    }
    QString liste = argument.mid(p + 1).trimmed();
    if (EntreGuillemets(liste, QLatin1Char('"')) || EntreGuillemets(liste, QLatin1Char('\'')))
        liste = liste.mid(1, liste.size() - 2).trimmed();
    TStringList parties;
    // The list may hold several parts between ";", each a list with "," and ranges. "V1:V3;V2"
    // gives 1, 2, 3: the duplicate is dropped so that a question counts once.
    DecoupeChaine(liste, QLatin1Char(';'), parties);
    const qint32 nb = FParam ? FParam->NbVraiChamps() : 0;
    std::vector<qint32> numeros;
    for (int k = 0; k < parties.Count(); ++k)
        for (qint32 n : ListeVariables(parties[k], nb, true))
            if (std::find(numeros.begin(), numeros.end(), n) == numeros.end())
                numeros.push_back(n);
    if (!FParam)
        return QStringLiteral("0");
    int compte = 0;
    for (qint32 n : numeros)
        if (TVultarQuestion* q = QuestionEcran(n))
            compte += TesteQuestion(*q, test) ? 1 : 0;
    return QString::number(compte);
}

QString TVultarFormule::PartieDate(int fonction, const QString& argument)
{
    QDateTime moment;
    const ArgumentFormuleObjet lu = LitArgumentFormuleObjet(argument);
    if (lu.genre == ArgumentFormuleObjet::Genre::Question)
        TReleveEntrees::NoteNumero(lu.question);
    // Stays null for a question that is not a date, whose answer text is then read in the last
    // branch below.
    TvultarDate* reponseDate = lu.genre == ArgumentFormuleObjet::Genre::Question
                                   ? dynamic_cast<TvultarDate*>(QuestionEcran(lu.question))
                                   : nullptr;
    if (lu.genre == ArgumentFormuleObjet::Genre::Vide) {
        moment = MomentFormule();
    } else if (reponseDate) {
        // A date answer by its day, not by the text its display code writes
        // («vendredi 14 juillet 1989» would read as no date).
        const double jour = reponseDate->Repondu ? reponseDate->GetAsreal() : 0;
        if (jour <= 0)
            return QString();
        moment = DoubleToDateTime(jour);
    } else {
        const QString valeur = ResoudreArgument(argument);
        // A number is taken as a date value before any date text is tried. This is what makes
        // "YEAR(NOW())" work, since NOW gives its moment as a number in text form.
        if (EstNombre(valeur))
            moment = DoubleToDateTime(ChaineVersReel(valeur));
        else if (!TexteVersDateHeure(valeur, moment))
            return QString();
    }
    const QDate date = moment.date();
    if (!date.isValid())
        return QString();
    switch (fonction) {
    case fYear:
        return QString::number(date.year());
    case fMonth:
        return QString::number(date.month());
    case fDay:
        return QString::number(date.day());
    default:
        // Sunday first, as the week of the original's date functions.
        return QString::number(date.dayOfWeek() % 7 + 1);
    }
}
