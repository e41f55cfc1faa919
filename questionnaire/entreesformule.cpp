#include "questionnaire/entreesformule.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "questionnaire/formesbibliotheque.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/tvultarformule.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

using GenrePiece = TLectureFormule::Genre;

// How a name reads what stands after it.
enum class LectureNom : quint8 {
    Rien,       // names no question
    Variable,   // «V12», «S12»
    Horloge,    // today, the time of day, a random draw
    Positions,  // its argument names a question by display position
    Definition, // SCOREMAX: the questionnaire's scores, no answer
    Liste,      // SOMME and the others: items, each a formula
    Rang,       // RANK, SCORERANK: «q;r», r a code
    Position,   // POSITION: «q;list;order;ties»
    Rnb,        // RNB: «test;list»
    PartieDate, // YEAR and the others: today when the argument is empty
    Texte,      // VALINT, VALFLOAT: their argument read as a text
};

// The words the expression tree reads itself: never a leaf of the library
// («SI» is no score).
bool MotDeLArbre(const QString& cle)
{
    static const QStringList mots = {
        QStringLiteral("ABS"), QStringLiteral("SQR"), QStringLiteral("SQRT"), QStringLiteral("LOG"),
        QStringLiteral("LN"),  QStringLiteral("EXP"), QStringLiteral("SIN"),  QStringLiteral("COS"),
        QStringLiteral("TAN"), QStringLiteral("MOD"), QStringLiteral("DIV"),  QStringLiteral("SI"),
        QStringLiteral("IF"),  QStringLiteral("ET"),  QStringLiteral("AND"),  QStringLiteral("OU"),
        QStringLiteral("OR"),  QStringLiteral("NON"), QStringLiteral("NOT"),  QStringLiteral("PI")};
    return mots.contains(cle);
}

LectureNom LectureTexte(const QString& nom)
{
    static const QStringList noms = TVultarFormule::NomsFonctions();
    const qsizetype i = noms.indexOf(nom);
    switch (i) {
    case TVultarFormule::fScoreRank:
    case TVultarFormule::fRank:
        return LectureNom::Rang;
    case TVultarFormule::fPosition:
        return LectureNom::Position;
    case TVultarFormule::fRnb:
        return LectureNom::Rnb;
    case TVultarFormule::fYear:
    case TVultarFormule::fMonth:
    case TVultarFormule::fDay:
    case TVultarFormule::fDayWeek:
    case TVultarFormule::fAnnee:
    case TVultarFormule::fMois:
    case TVultarFormule::fJour:
    case TVultarFormule::fJourSem:
        return LectureNom::PartieDate;
    case TVultarFormule::fNow:
    case TVultarFormule::fMaintenant:
        return LectureNom::Horloge;
    case TVultarFormule::fValInt:
    case TVultarFormule::fValFloat:
        return LectureNom::Texte;
    default:
        return LectureNom::Rien;
    }
}

// `cle`: the name in key form (capitals, accents folded); `appel`: an
// argument in parentheses follows it; `texte`: it stands in the argument
// of a text function, where only the text functions and the questions
// named «Vn» are read (a "D" there is an order, not today's day). The text
// functions come first, as the library tries them first, then the
// library's own forms in its order.
LectureNom Lecture(const QString& cle, bool appel, bool texte)
{
    const QString nu = cle.startsWith(u'@') ? cle.mid(1) : cle;
    if (MotDeLArbre(nu))
        return LectureNom::Rien;
    if (appel)
        if (const LectureNom fonction = LectureTexte(nu); fonction != LectureNom::Rien)
            return fonction;
    if (texte)
        return cle.startsWith(u'V') ? LectureNom::Variable : LectureNom::Rien;
    const EntreeBibliotheque* forme = FormeDeCle(cle);
    if (forme == nullptr)
        return LectureNom::Rien;
    using F = FormeBibliotheque;
    switch (forme->forme) {
    case F::Cnum:
    case F::Repondu:
    case F::NbCar:
    case F::Quantieme:
    case F::Vide:
        return appel ? LectureNom::Positions : LectureNom::Rien;
    case F::Date:
        return appel ? LectureNom::Positions : LectureNom::Horloge;
    case F::ScoreMax:
        return LectureNom::Definition;
    case F::Somme:
    case F::Moyenne:
    case F::Min:
    case F::Max:
    case F::Superieur:
    case F::Inferieur:
        return appel ? LectureNom::Liste : LectureNom::Rien;
    case F::Alea:
        return appel ? LectureNom::Horloge : LectureNom::Rien;
    case F::Heure:
    case F::Secondes:
    case F::Jour:
    case F::Mois:
    case F::Annee:
        return LectureNom::Horloge;
    case F::Variable:
    case F::Score:
        return LectureNom::Variable;
    default:
        return LectureNom::Rien;
    }
}

// The run of digits at the start of `t`; 0 without one or past the int32
// range (which names no question).
qint32 ChiffresEntree(QStringView t)
{
    qsizetype fin = 0;
    while (fin < t.size() && t[fin].unicode() >= u'0' && t[fin].unicode() <= u'9')
        ++fin;
    bool ok = false;
    const qint32 n = t.left(fin).toInt(&ok);
    return ok ? n : 0;
}

void Ajoute(std::vector<TPlageFormule>& v, qint32 a, qint32 b)
{
    if (a > b)
        std::swap(a, b);
    if (b < 1)
        return;
    v.push_back({std::max(a, 1), b});
}

// A list of the text functions, read by the formula object's own reading.
void ListeEntrees(const QString& liste, std::vector<TPlageFormule>& v)
{
    for (const TElementListeVariables& e : ElementsListeVariables(liste))
        Ajoute(v, e.De, e.A);
}

QString SansGuillemetsEntree(const QString& t)
{
    const QString s = t.trimmed();
    if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
        return s.mid(1, s.size() - 2).trimmed();
    return s;
}

class LecteurEntrees
{
public:
    explicit LecteurEntrees(const QString& texte) : FLecture(texte) {}

    TEntreesFormule Lit()
    {
        Parcourt(0, FLecture.Texte().size(), Cadre::Ecrans, false);
        return std::move(FEntrees);
    }

private:
    // Where a question named in a stretch of the formula is counted.
    enum class Cadre : quint8 { Ecrans, Positions, Aucun };

    const std::vector<TLectureFormule::Piece>& Pieces() const { return FLecture.Pieces(); }

    // The first piece at or after `k` that is not blank, Pieces().size()
    // when none is before `fin`.
    size_t Suivante(size_t k, qsizetype fin) const
    {
        while (k < Pieces().size() && Pieces()[k].debut < fin && Pieces()[k].genre == GenrePiece::Blanc)
            ++k;
        return k < Pieces().size() && Pieces()[k].debut < fin ? k : Pieces().size();
    }

    void Nomme(Cadre cadre, qint32 a, qint32 b)
    {
        if (cadre == Cadre::Aucun)
            return;
        Ajoute(cadre == Cadre::Positions ? FEntrees.Positions : FEntrees.Ecrans, a, b);
    }

    // A question named at piece k («V12», «V 12», «12» after a letter):
    // its number, and the piece after it; 0 when piece k names none.
    qint32 Nommee(size_t k, qsizetype fin, size_t& apres, bool nombreSeul) const
    {
        const TLectureFormule::Piece& p = Pieces()[k];
        apres = k + 1;
        if (p.genre == GenrePiece::Nombre)
            return nombreSeul ? ChiffresEntree(FLecture.Vue(p)) : 0;
        if (p.genre != GenrePiece::Nom)
            return 0;
        const QString cle = MajusculeSansAccent(FLecture.Vue(p).toString());
        if (cle.isEmpty() || (cle.front() != u'V' && cle.front() != u'S'))
            return 0;
        if (cle.size() > 1)
            return ChiffresEntree(QStringView(cle).mid(1));
        // The letter alone, its number after blanks, as the library reads
        // the leaf once its blanks are removed.
        const size_t n = Suivante(k + 1, fin);
        if (n >= Pieces().size() || Pieces()[n].genre != GenrePiece::Nombre)
            return 0;
        apres = n + 1;
        return ChiffresEntree(FLecture.Vue(Pieces()[n]));
    }

    // The pieces from `debut` to `fin` (positions in the text); `texte`:
    // within the argument of a text function.
    void Parcourt(qsizetype debut, qsizetype fin, Cadre cadre, bool texte)
    {
        size_t k = 0;
        while (k < Pieces().size() && Pieces()[k].debut < debut)
            ++k;
        while (k < Pieces().size() && Pieces()[k].debut < fin) {
            const TLectureFormule::Piece& p = Pieces()[k];
            if (p.genre != GenrePiece::Nom) {
                ++k;
                continue;
            }
            const size_t suivante = Suivante(k + 1, fin);
            const bool appel = suivante < Pieces().size() && Pieces()[suivante].genre == GenrePiece::Ouvrante;
            const LectureNom lecture = Lecture(MajusculeSansAccent(FLecture.Vue(p).toString()), appel, texte);
            if (lecture == LectureNom::Variable) {
                size_t apres = k + 1;
                const qint32 n = Nommee(k, fin, apres, false);
                k = apres;
                if (n <= 0)
                    continue;
                // A range «V4:V9» reads every question between its ends.
                qint32 m = n;
                const size_t deuxPoints = Suivante(k, fin);
                if (deuxPoints < Pieces().size() && Pieces()[deuxPoints].genre == GenrePiece::Separateur &&
                    FLecture.Texte()[Pieces()[deuxPoints].debut] == u':') {
                    const size_t bout = Suivante(deuxPoints + 1, fin);
                    if (bout < Pieces().size())
                        if (const qint32 b = Nommee(bout, fin, apres, true); b > 0) {
                            m = b;
                            k = apres;
                        }
                }
                Nomme(cadre, n, m);
                continue;
            }
            if (lecture == LectureNom::Horloge)
                FEntrees.Horloge = true;
            if (!appel) {
                ++k;
                continue;
            }
            const qsizetype ouvrante = Pieces()[suivante].debut;
            qsizetype fermante = FLecture.Fermeture(ouvrante);
            if (fermante < 0 || fermante > fin)
                fermante = fin;
            const QString argument = FLecture.Texte().mid(ouvrante + 1, fermante - ouvrante - 1);
            Cadre dedans = cadre;
            bool dansTexte = texte;
            switch (lecture) {
            case LectureNom::Positions:
                // The question as the function's value reads it («CNUM(14)»
                // is question 4); what else the argument names is read over.
                if (cadre != Cadre::Aucun)
                    if (const qint32 n = PositionLueFormule(Feuille(k, fermante)); n > 0)
                        Nomme(Cadre::Positions, n, n);
                dedans = cadre == Cadre::Aucun ? Cadre::Aucun : Cadre::Positions;
                break;
            case LectureNom::Liste:
                // The items as the list's value reads them («V3V4» is two
                // items), each a formula read whole.
                if (cadre != Cadre::Aucun)
                    for (const QString& element : ElementsListeFormule(Feuille(k, fermante)))
                        LitElement(element, cadre);
                break;
            case LectureNom::Definition:
                dedans = Cadre::Aucun;
                break;
            case LectureNom::Rang:
                dansTexte = true;
                if (cadre != Cadre::Aucun)
                    if (qint32 n = 0; NumeroQuestionFormuleObjet(argument.section(u';', 0, 0), n))
                        Nomme(cadre, n, n);
                break;
            case LectureNom::Position:
                dansTexte = true;
                if (cadre != Cadre::Aucun) {
                    const QStringList parties = ArgumentsFormuleObjet(argument);
                    if (qint32 n = 0; !parties.isEmpty() && NumeroQuestionFormuleObjet(parties[0], n))
                        Nomme(cadre, n, n);
                    if (parties.size() > 1 && cadre == Cadre::Ecrans)
                        ListeEntrees(parties[1], FEntrees.Ecrans);
                }
                break;
            case LectureNom::Rnb:
                dansTexte = true;
                if (cadre == Cadre::Ecrans)
                    LitRnb(argument);
                break;
            case LectureNom::PartieDate:
                dansTexte = true;
                if (argument.trimmed().isEmpty())
                    FEntrees.Horloge = true;
                LitArgumentUnique(argument, cadre);
                break;
            case LectureNom::Texte:
                dansTexte = true;
                LitArgumentUnique(argument, cadre);
                break;
            default:
                break;
            }
            Parcourt(ouvrante + 1, fermante, dedans, dansTexte);
            k = suivante + 1;
            while (k < Pieces().size() && Pieces()[k].debut <= fermante)
                ++k;
        }
    }

    // The key text of the library's leaf whose name is piece k and whose
    // argument closes at `fermante`: what the library's value reads.
    QString Feuille(size_t k, qsizetype fermante) const
    {
        const qsizetype debut = Pieces()[k].debut;
        return CleFormule(FLecture.Texte().mid(debut, fermante - debut + 1));
    }

    // An item of a list, a formula of its own.
    void LitElement(const QString& element, Cadre cadre)
    {
        TEntreesFormule lu = LecteurEntrees(element).Lit();
        FEntrees.Horloge = FEntrees.Horloge || lu.Horloge;
        auto& ecrans = cadre == Cadre::Positions ? FEntrees.Positions : FEntrees.Ecrans;
        ecrans.insert(ecrans.end(), lu.Ecrans.begin(), lu.Ecrans.end());
        FEntrees.Positions.insert(FEntrees.Positions.end(), lu.Positions.begin(), lu.Positions.end());
    }

    // The date parts, VALINT and VALFLOAT: an argument naming a question
    // («V 6», «v06») is that question's answer.
    void LitArgumentUnique(const QString& argument, Cadre cadre)
    {
        if (const ArgumentFormuleObjet lu = LitArgumentFormuleObjet(argument);
            lu.genre == ArgumentFormuleObjet::Genre::Question)
            Nomme(cadre, lu.question, lu.question);
    }

    // RNB: a test naming a question («V3»), then lists cut at ";", a quoted
    // list read as well.
    void LitRnb(const QString& argument)
    {
        const qsizetype p = PointVirguleFormuleObjet(argument);
        if (p < 0)
            return;
        const QString test = argument.left(p).trimmed();
        if (qint32 n = 0; QuestionTestRnb(test, n))
            Nomme(Cadre::Ecrans, n, n);
        for (const QString& partie : SansGuillemetsEntree(argument.mid(p + 1)).split(u';'))
            ListeEntrees(partie, FEntrees.Ecrans);
    }

    TLectureFormule FLecture;
    TEntreesFormule FEntrees;
};

void Fusionne(std::vector<TPlageFormule>& v)
{
    std::sort(v.begin(), v.end(), [](const TPlageFormule& a, const TPlageFormule& b) {
        return a.De < b.De || (a.De == b.De && a.A < b.A);
    });
    std::vector<TPlageFormule> f;
    for (const TPlageFormule& p : v) {
        if (!f.empty() && qint64(p.De) <= qint64(f.back().A) + 1)
            f.back().A = std::max(f.back().A, p.A);
        else
            f.push_back(p);
    }
    v = std::move(f);
}

} // namespace

TEntreesFormule EntreesFormule(const QString& Formule)
{
    // The wrappers the questionnaire's handler takes off before reading.
    QString formule = Formule;
    if (formule.startsWith(QLatin1String("H(")) || formule.startsWith(QLatin1String("D("))) {
        formule.remove(0, 2);
        formule.chop(1);
    }
    // A sound played computes no value.
    if (SupprimeBlancs(MajusculeSansAccent(formule)).contains(QLatin1String("@SON(")))
        return {};
    TEntreesFormule entrees = LecteurEntrees(formule).Lit();
    Fusionne(entrees.Ecrans);
    Fusionne(entrees.Positions);
    return entrees;
}
