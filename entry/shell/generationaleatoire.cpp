/*
 * Fills a survey file with invented respondents. For each one, GenerationAleatoire clears the
 * answers held in the shared TvultarParam, walks the questions along the route those answers open,
 * has GenereReponse draw an answer on the first visit to a question, settles the numbers that tie
 * sub-questionnaires, then stores the respondent. The next respondent reuses the same
 * TvultarParam, so this order has to hold. Word lists are loaded once, and the set of taken
 * numbers is read once, then extended as respondents are stored.
 */
#include "entry/shell/generationaleatoire.h"

#include "entry/options/calculsignale.h"
#include "entry/options/membresindividu.h"
#include "entry/options/recherchelookup.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/randomgenerator.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <QDir>
#include <QFileInfo>
#include <set>

namespace {

const QString kAleaMajChiffres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
// AleaTexte indexes this alphabet with Random(10) and kAleaMinuscules with Random(26), so their
// lengths must stay 10 and 26; the other two are indexed by their size.
const QString kAleaChiffres = QStringLiteral("0123456789");
const QString kAleaMixte = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kAleaMinuscules = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

const QStringList& AleaPrenoms()
{
    static const QStringList prenoms = {
        QStringLiteral("Marie"),    QStringLiteral("Jean"),      QStringLiteral("Pierre"),
        QStringLiteral("Michel"),   QStringLiteral("Anne"),      QStringLiteral("Philippe"),
        QStringLiteral("Nathalie"), QStringLiteral("Isabelle"),  QStringLiteral("Alain"),
        QStringLiteral("Sylvie"),   QStringLiteral("Nicolas"),   QStringLiteral("Catherine"),
        QStringLiteral("François"), QStringLiteral("Christine"), QStringLiteral("Patrick"),
        QStringLiteral("Sophie"),   QStringLiteral("Louis"),     QStringLiteral("Julie"),
        QStringLiteral("Thomas"),   QStringLiteral("Camille"),   QStringLiteral("Bernard"),
        QStringLiteral("Monique"),  QStringLiteral("Daniel"),    QStringLiteral("Hélène"),
        QStringLiteral("Paul"),     QStringLiteral("Claire"),    QStringLiteral("Jacques"),
        QStringLiteral("Valérie")};
    return prenoms;
}

// Between n/2 and n characters of `alphabet`.
QString AleaChaine(qint32 n, const QString& alphabet)
{
    // For n = 5 this is 2 + Random(4), so 2 to 5 characters; the + 1 is what makes the full length
    // n reachable.
    const qint32 longueur = n / 2 + Random(n - n / 2 + 1);
    QString s;
    for (qint32 i = 0; i < longueur; ++i)
        s += alphabet.at(Random(qint32(alphabet.size())));
    return s;
}

// An empty list gives an empty text, which also keeps Random and at() from being called with no
// entry to pick.
QString AleaMot(const QStringList& liste)
{
    return liste.isEmpty() ? QString() : liste.at(Random(qint32(liste.size())));
}

// A standard normal draw (Box-Muller over the seam's uniform draws).
double AleaNormale()
{
    double u = 0;
    // Zero is drawn again because its logarithm is infinite.
    while (u <= 0)
        u = RandomGenerator::Current().RandomReal();
    const double v = RandomGenerator::Current().RandomReal();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

double AleaRealSeam()
{
    return RandomGenerator::Current().RandomReal();
}

// A count around m: the normal approximation, its low tail thinned.
double AleaCompte(double m)
{
    // A mean of zero or less has no spread to draw from, and its square root would be zero or not
    // a number.
    if (m <= 0)
        return 0;
    const double v = std::trunc(m + AleaNormale() * std::sqrt(m));
    if (v < 0)
        return 0;
    if (v >= std::trunc(m - 1.1484))
        return v;
    // Low values are kept with a chance that falls with the cube of their distance from m, and
    // become 0 otherwise. For m = 10, draws of 8 and more are returned above; a 7 is kept when 27
    // <= 60 times the uniform draw, so from 0.45 up.
    return std::pow(m - v, 3) <= 6 * m * AleaRealSeam() ? v : 0;
}

// The question's title, in lower case, chooses the kind of text. The tests run in order and the
// first match wins, so a title holding both "ident" and "code" gets capitals and digits, not
// digits alone.
QString AleaTexte(TvultarTexte& t, const TMotsAleatoires& mots)
{
    const qint32 n = t.Champ;
    const QString titre = t.GetTitre().ToQStringList().join(QLatin1Char(' ')).toLower();
    if (titre.contains(QStringLiteral("ident")))
        return AleaChaine(n, kAleaMajChiffres);
    if (titre.contains(QStringLiteral("code")))
        return AleaChaine(n, kAleaChiffres);
    if (titre.contains(QStringLiteral("adress"))) {
        QString s;
        const qint32 chiffres = 2 + Random(4);
        for (qint32 i = 0; i < chiffres; ++i)
            s += kAleaChiffres.at(Random(10));
        s += QLatin1Char(' ');
        if (Random(2) == 1)
            s += QChar(u'A' + Random(26));
        return s + QLatin1Char(' ') + AleaMot(mots.Mots);
    }
    if (titre.contains(QStringLiteral("mail"))) {
        QString s = AleaMot(mots.Mots);
        const qint32 k = 1 + Random(2);
        for (qint32 i = 0; i < k; ++i)
            s += kAleaMixte.at(Random(qint32(kAleaMixte.size())));
        s += QLatin1Char('@');
        // Length of the part after the @, a quarter to a half of the field: for n = 20, 5 +
        // Random(6) gives 5 to 10 letters.
        const qint32 d = n / 4 + Random(qMax(n / 2 - n / 4 + 1, 1));
        for (qint32 i = 0; i < d; ++i)
            s += kAleaMinuscules.at(Random(26));
        s += QLatin1Char('.');
        const qint32 e = 1 + Random(3);
        for (qint32 i = 0; i < e; ++i)
            s += kAleaMinuscules.at(Random(26));
        return s;
    }
    // A theme is the lower-case base name of a .txt file beside the word file; the first one found
    // in the title supplies the line drawn. A file that fails to load leaves the list empty, and
    // the answer is then empty rather than an error.
    for (const QString& theme : mots.Themes) {
        if (!theme.isEmpty() && titre.contains(theme)) {
            TStringList lignes;
            try {
                lignes.LoadFromFile(QDir(mots.Dossier).filePath(theme + QStringLiteral(".txt")));
            } catch (const Exception&) {
            }
            return AleaMot(lignes.ToQStringList()).left(n);
        }
    }
    // Long texts are often left unanswered.
    if (n > 50 && Random(n / 30) != 0)
        return QString();
    // Happens only when the word file was found but has no lines: without a file, Charge supplies
    // first names.
    if (mots.Mots.isEmpty())
        return AleaChaine(n, kAleaMixte);
    return AleaMot(mots.Mots).left(n);
}

QDate AleaDate(qint32 entier, const QDate& defaut)
{
    if (entier <= 0)
        return defaut;
    // The bound is a whole number written year, month, day: 20240315 splits into 2024, 3 and 15.
    // An impossible date such as 20240231 falls back to the default, as does zero or less.
    const QDate d(entier / 10000, entier / 100 % 100, entier % 100);
    return d.isValid() ? d : defaut;
}

// The please-wait window, released however the generation ends, and the
// answers reset.
class AleaFin
{
public:
    AleaFin(TvultarParam& p, TDlgPatientez* d) : FParam(p), FDialogue(d) {}
    // Runs on early returns and during an exception alike, so an error from the reset is
    // swallowed: letting it out of a destructor would end the program.
    ~AleaFin()
    {
        delete FDialogue;
        try {
            FParam.RAZTotal();
        } catch (...) {
        }
    }
    // Not copyable, since a second copy would delete the same window again.
    AleaFin(const AleaFin&) = delete;
    AleaFin& operator=(const AleaFin&) = delete;

private:
    TvultarParam& FParam;
    TDlgPatientez* FDialogue;
};

} // namespace

TMotsAleatoires TMotsAleatoires::Charge(const QString& FichierMots)
{
    TMotsAleatoires m;
    // An empty name, or one that leads to no file, is no error: the built-in first names are used,
    // and Dossier and Themes stay empty, so no title matches a theme.
    const QString fichier = FichierMots.isEmpty() ? QString() : ResolveExistingPath(FichierMots);
    if (!fichier.isEmpty() && QFileInfo(fichier).isFile()) {
        TStringList lignes;
        lignes.LoadFromFile(fichier);
        m.Mots = lignes.ToQStringList();
        m.Dossier = QFileInfo(fichier).absolutePath();
        // The word file itself becomes a theme too when it ends in .txt.
        for (const QFileInfo& f : QDir(m.Dossier).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
            m.Themes << f.completeBaseName().toLower();
    } else {
        m.Mots = AleaPrenoms();
    }
    return m;
}

// Draws on a bell curve centred midway between the bounds. The upper bound comes first in the
// arguments.
double AleaEntreBornes(double Haut, double Bas)
{
    double c = -1;
    // Draws outside 0 to 1 are repeated rather than clipped, so values don't pile up on the
    // bounds. With a spread of 0.25, that rejects only draws more than two deviations from the
    // centre. For bounds 1 and 11, c = 0.5 gives 6.
    while (c < 0 || c > 1)
        c = 0.5 + 0.25 * AleaNormale();
    return Bas + c * (Haut - Bas);
}

// Writes one drawn answer into question Q, and does nothing if there is no such question. A lookup
// table that can be found takes precedence over the type. The typed branches below test both class
// and TypeQuestion, so a question marked Calcul reaches the last step whatever its class.
void GenereReponse(TvultarParam& Param, qint32 Q, const TMotsAleatoires& Mots)
{
    TVultarQuestion* q = Param.GetQuestion(Q);
    if (q == nullptr)
        return;
    if (!q->LookUpTable.isEmpty() && !ResolveExistingPath(q->LookUpTable).isEmpty()) {
        ResoutLookUp(*q, Param, Q);
        return;
    }
    if (auto* quali = dynamic_cast<TvultarQuali*>(q); quali != nullptr && q->TypeQuestion == TypeQ::Quali) {
        const QStringList libelles = quali->Getreponses().ToQStringList();
        const qint32 n = qint32(libelles.size());
        if (n == 0) {
            quali->SetString(QString());
        } else if (quali->NbrRep == 1) {
            // The extra value n is sent to answer Q % n, which gives one answer per question
            // double weight, so the questions don't all come out flat. With n = 4 and Q = 6, a
            // draw of 4 becomes 2, and answer index 2 has two chances in five.
            qint32 r = Random(n + 1);
            if (r == n)
                r = Q % n;
            quali->SetString(libelles.at(r));
        } else {
            const qint32 mini = quali->VoirQuali() != nullptr ? quali->VoirQuali()->Min : 1;
            // The number of answers lies between the minimum and NbrRep, capped at the number of
            // labels. The cap matters: the loop below wants k different labels and would never end
            // if k exceeded n. With a minimum of 2, NbrRep 4 and 3 labels, the draw of 2 to 4
            // becomes 2 or 3.
            const qint32 k = qMin(mini + Random(qMax(quali->NbrRep - mini + 1, 1)), n);
            std::set<qint32> pris;
            QString s;
            while (qint32(pris.size()) < k) {
                const qint32 c = Random(n);
                // The set refuses a label already drawn, so it is added to the text only once.
                if (pris.insert(c).second)
                    s += libelles.at(c) + QStringLiteral("¤");
            }
            quali->SetString(s);
        }
        return;
    }
    if (auto* quanti = dynamic_cast<TvultarQuanti*>(q);
        quanti != nullptr && q->TypeQuestion == TypeQ::Quanti) {
        // The smallest step the question can hold: 1 without decimals, about 0.01 with two.
        const double pas = std::pow(0.1, quanti->Decimal);
        double v = 0;
        // One step is added to the maximum because the value is cut down to a whole step
        // afterwards: for 1 to 10 without decimals, the draw runs from 1 to 11, and everything
        // from 10 up to 11 becomes 10. A whole-number question starting at 0 is treated as a count
        // with mean max / 3 instead.
        if (quanti->Min != 0 || pas != 1)
            v = AleaEntreBornes(quanti->max + pas, quanti->Min);
        else
            v = AleaCompte(quanti->max / 3);
        v = std::trunc(v / pas) * pas;
        quanti->SetString(QString::number(v, 'f', quanti->Decimal));
        return;
    }
    if (auto* heure = dynamic_cast<TvultarHeure*>(q); heure != nullptr && q->TypeQuestion == TypeQ::Heure) {
        // Bounds are in seconds and the upper one is excluded; when it does not exceed Min,
        // Random(1) leaves Min itself. A value of 3725 is written 1:2:5.
        const qint32 s = heure->Min + Random(qMax(heure->Max - heure->Min, 1));
        heure->SetString(QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60).arg(s % 60));
        return;
    }
    if (auto* date = dynamic_cast<TvultarDate*>(q); date != nullptr && q->TypeQuestion == TypeQ::Date) {
        const QDate mini = AleaDate(date->GetMin(), QDate(1901, 1, 1));
        // Without a usable maximum this equals mini, and the single day allowed below makes the
        // answer mini itself. Otherwise maxi is excluded, since the day offset stays under the
        // number of days between them.
        const QDate maxi = AleaDate(date->GetMax(), mini);
        const qint64 jours = qMax<qint64>(mini.daysTo(maxi), 1);
        const QDate d = mini.addDays(Random(qint32(qMin<qint64>(jours, 0x7FFFFFFF))));
        date->SetString(RegionalSettings::Current().DateToStr(d));
        return;
    }
    if (auto* texte = dynamic_cast<TvultarTexte*>(q); texte != nullptr && q->TypeQuestion == TypeQ::Texte) {
        texte->SetString(AleaTexte(*texte, Mots));
        return;
    }
    if (q->TypeQuestion == TypeQ::Calcul)
        CalculeEtSignale(Param, Q);
}

// Returns the number of respondents stored, which is less than Nombre when an error stops the run,
// 0 when the file does not open, and -1 when it is absent and cannot be made.
qint32 GenerationAleatoire(TvultarSaisie& Saisie, qint32 Nombre, const QString& FichierMots, QWidget* Parent)
{
    TvultarParam& param = *Saisie.Param();
    auto* dialogue = new TDlgPatientez(Parent);
    // Takes over the window before anything else can throw or return, so each way out releases it.
    AleaFin fin(param, dialogue);
    dialogue->Execute(QStringLiteral("Génération aléatoire"), Nombre);
    const TMotsAleatoires mots = TMotsAleatoires::Charge(FichierMots);

    if (Saisie.ReadOnly()) {
        // Closed before the read-only mode is dropped, so that the opening below is made in the
        // new mode.
        Saisie.SetOuvert(false);
        Saisie.SetReadOnly(false);
    }
    if (!Saisie.Ouvert()) {
        if (ResolveExistingPath(Saisie.NomComplet()).isEmpty() && !Saisie.Fabrique())
            return -1;
        Saisie.SetOuvert(true);
    }
    if (!Saisie.Ouvert())
        return 0;
    // The opening above only establishes that the file can be opened; it is closed again before
    // the numbers are read.
    Saisie.SetOuvert(false);

    // A number that ties the records of a sub-questionnaire is no other
    // respondent's, nor one under which records of a level below wait (an
    // entry cut before its respondent was stored): the respondent would
    // take them. Drawn again while it ties something; when the draws find
    // nothing free, the next number free within the question's bounds,
    // else no value; the operator is told what was set aside. The numbers
    // are read once; one another station stores meanwhile is met by the
    // store, which refuses it: drawn again.
    struct Cle
    {
        QSet<qint32> prises;   // every number that ties something
        QSet<qint32> attente;  // those records below wait under
        QList<qint32> ecartes; // waiting numbers drawn and set aside
        qint32 libres = 0;     // respondents given the next free number
        qint32 sans = 0;       // respondents left without a number
    };
    std::map<qint32, Cle> cles;
    // Keeps one entry per question whose number ties a sub-questionnaire, leaving out those of
    // class TvultarVarClef. The map stays empty when there are none, and the key steps then do
    // nothing.
    for (qint32 q = 1; q <= param.NBChamps(); ++q)
        if (dynamic_cast<TvultarVarClef*>(param.GetQuestion(q)) == nullptr && EstCleSsQuest(param, q)) {
            Cle& c = cles[q];
            c.prises = NumerosQuiLient(param, Saisie.Extension(), q, &c.attente);
        }
    constexpr int kTiragesCle = 64;
    // Notes a waiting number once, however often it is drawn; a number that is merely taken is not
    // reported.
    const auto ecarte = [](Cle& c, qint32 v) {
        if (c.attente.contains(v) && !c.ecartes.contains(v))
            c.ecartes << v;
    };
    // Leaves the question alone if its number is free, so it can be called again after each
    // refusal by the store.
    const auto tireCle = [&](qint32 question, Cle& c) {
        TVultarQuestion* cle = param.GetQuestion(question);
        for (int t = 0; t < kTiragesCle && c.prises.contains(cle->GetAsInteger()); ++t) {
            ecarte(c, cle->GetAsInteger());
            GenereReponse(param, question, mots);
        }
        const qint32 tiree = cle->GetAsInteger();
        if (!c.prises.contains(tiree))
            return;
        ecarte(c, tiree);
        // The draws found nothing free: the next number that ties nothing,
        // within the question's bounds, going round from the last draw.
        qint32 bas = 1;
        qint32 haut = std::numeric_limits<qint32>::max();
        // Only a numeric question without decimals narrows the range, and the lower end never goes
        // under 1, because zero and less count as no number. A minimum of 2.5 gives 3.
        if (const auto* n = dynamic_cast<const TvultarQuanti*>(cle); n != nullptr && n->Decimal == 0) {
            bas = qMax<qint32>(1, qint32(std::ceil(qMax(n->Min, 0.0))));
            haut = qint32(qMin<double>(std::floor(n->max), std::numeric_limits<qint32>::max()));
        }
        const qint64 etendue = qint64(haut) - bas + 1;
        // Trying one candidate more than there are taken numbers is enough: they are all
        // different, so one must be free unless the range runs out first. An empty range skips the
        // loop, and with it the division by zero.
        for (qint64 i = 1; etendue > 0 && i <= qMin<qint64>(etendue, qint64(c.prises.size()) + 1); ++i) {
            // Counts on from the last draw and wraps round, in 64 bits because the sum can pass
            // the 32-bit limit near the top. With bounds 1 to 10, a draw of 9 and 9 and 10 taken,
            // i = 1 gives 10 and i = 2 gives 1. A draw outside the bounds is first brought to the
            // nearer end, where bas - 1 makes bas the first candidate.
            const qint32 v = qint32(bas + (qint64(qBound(bas - 1, tiree, haut)) - bas + i) % etendue);
            if (!c.prises.contains(v)) {
                cle->SetString(QString::number(v));
                ++c.libres;
                return;
            }
        }
        // Every number within the bounds is taken: the answer is emptied, and the respondent is
        // counted in sans once stored.
        cle->SetString(QString());
    };
    // Called on the exits from the loop that follow an error as well as at the end, so the
    // operator also learns what was set aside in a run cut short.
    const auto bilan = [&] {
        QStringList lignes;
        for (const auto& [question, c] : cles) {
            if (!c.ecartes.isEmpty()) {
                QList<qint32> ecartes = c.ecartes;
                std::sort(ecartes.begin(), ecartes.end());
                QStringList l;
                for (qint32 v : ecartes)
                    l << QString::number(v);
                lignes << QStringLiteral(
                              "Numéros tirés écartés à la question %1 : %2. Des enregistrements de "
                              "sous-questionnaire les attendent ; un individu enregistré avec l'un "
                              "d'eux les aurait pris.")
                              .arg(question)
                              .arg(l.join(QStringLiteral(", ")));
            }
            if (c.libres > 0)
                lignes << QStringLiteral("%1 individu(s) sur %2 ont reçu à la question %3 le premier "
                                         "numéro libre : les tirages n'en avaient trouvé aucun.")
                              .arg(c.libres)
                              .arg(Nombre)
                              .arg(question);
            if (c.sans > 0)
                lignes << QStringLiteral(
                              "%1 individu(s) sur %2 sont enregistrés sans numéro à la question %3 : "
                              "les tirages n'ont trouvé aucun numéro qu'un autre individu du "
                              "fichier ne porte déjà.")
                              .arg(c.sans)
                              .arg(Nombre)
                              .arg(question);
        }
        if (!lignes.isEmpty())
            ShowMessageBox(lignes.join(QStringLiteral("\r\n")), SCaptionSaisie, MB_OK | MB_ICONWARNING);
    };

    qint32 resultat = 0;
    for (qint32 k = 1; k <= Nombre; ++k) {
        dialogue->Progresse(k);
        param.RAZTotal();
        const qint32 n = param.NBChamps();
        std::set<qint32> vues;
        // A screen that sends the walk back to an earlier question: the
        // questions walked again keep their answers, and are walked through
        // (not stepped over) until the screen, which then leads on; the
        // route is the one the window takes with these answers.
        std::set<qint32> retours;
        qint32 retourDe = 0;
        qint32 q = 1;
        qint32 pas = 0; // steps of the way back walked: a walk that never meets its screen again steps over
        while (q >= 1 && q <= n) {
            if (q == retourDe || ++pas > 4 * n)
                retourDe = 0;
            if (retourDe == 0)
                pas = 0;
            // A question is answered on its first visit only; walking through it again must not
            // change the answers that led to the screen.
            if (vues.insert(q).second)
                GenereReponse(param, q, mots);
            const size_t retoursAvant = retours.size();
            qint32 suivante = param.QSuivante(q, retours);
            // A growth of retours marks q as a screen that sent the walk back. If question 5 sends
            // it to 2, retourDe becomes 5, questions 2 to 4 are walked again with their answers
            // kept, and reaching 5 clears it. From then on questions already seen are stepped
            // over, which ends at an unseen one or past n.
            if (retours.size() > retoursAvant)
                retourDe = q;
            else if (retourDe == 0)
                while (vues.count(suivante) != 0)
                    ++suivante;
            q = suivante;
        }
        for (auto& [question, c] : cles)
            tireCle(question, c);
        for (;;) {
            try {
                Saisie.AjouterIndividuCourant();
                break;
            } catch (const ECleDejaPrise& e) {
                // Taken by another station since the numbers were read.
                const auto c = cles.find(e.Detenteur().Question);
                // Trying again helps only if the refusal brings news. An untracked question, a
                // number that is not positive or one already in prises would be refused again
                // without end, so the run stops.
                if (c == cles.end() || e.Detenteur().Cle <= 0 ||
                    c->second.prises.contains(e.Detenteur().Cle)) {
                    ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK);
                    bilan();
                    return resultat;
                }
                // Has to come before tireCle, which redraws only when the current number is in
                // prises. Each retry therefore adds a new number to the set.
                c->second.prises.insert(e.Detenteur().Cle);
                tireCle(c->first, c->second);
            } catch (const Exception& e) {
                ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK);
                bilan();
                return resultat;
            }
        }
        for (auto& [question, c] : cles) {
            const qint32 cle = param.GetQuestion(question)->GetAsInteger();
            // Reserves the stored number for the rest of the run, since the file's numbers are not
            // read again.
            if (cle > 0)
                c.prises.insert(cle);
            else
                ++c.sans;
        }
        // Moved on only after the store has succeeded, so the error exits return the count of
        // respondents really stored.
        resultat = k;
        param.MelangeQuestion();
    }
    bilan();
    return resultat;
}
