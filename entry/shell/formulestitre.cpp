#include "entry/shell/formulestitre.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "entry/shell/talanarbre.h"
#include "questionnaire/texteformule.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"

#include <vector>

namespace {

// The text between the first two double quotes (to the end without a second).
QString FormuleEntreGuillemets(const QString& f)
{
    const qsizetype debut = f.indexOf(QLatin1Char('"'));
    const qsizetype fin = f.indexOf(QLatin1Char('"'), debut + 1);
    return fin < 0 ? f.mid(debut + 1) : f.mid(debut + 1, fin - debut - 1);
}

// The arguments of "NOM(Vn,a,b)" after the question number, up to ")".
QStringList FormuleArguments(const QString& f)
{
    const qsizetype ouvre = f.indexOf(QLatin1Char('('));
    qsizetype ferme = f.indexOf(QLatin1Char(')'), ouvre + 1);
    if (ferme < 0)
        ferme = f.size();
    return f.mid(ouvre + 1, ferme - ouvre - 1).split(QLatin1Char(','));
}

bool FormuleEntier(const QString& texte, qint32& valeur)
{
    return EstEntier(texte) && LitEntier(texte, valeur);
}

// A title formula folded as its conditions are read (FormeNormaleTitre),
// with the place in the written text of each of its characters.
struct FormeTitre
{
    QString texte;
    std::vector<qsizetype> origine;

    explicit FormeTitre(const QString& ecrit)
    {
        const TLectureFormule lecture(ecrit);
        for (const TLectureFormule::Piece& p : lecture.Pieces()) {
            if (p.genre == TLectureFormule::Genre::Blanc)
                continue; // blanks, line breaks among them
            const bool garde = p.genre == TLectureFormule::Genre::Texte;
            for (qsizetype i = p.debut; i < p.fin; ++i) {
                texte += garde ? ecrit[i] : MajusculeSansAccent(QString(ecrit[i])).front();
                origine.push_back(i);
            }
        }
    }
    // The written text of the folded characters debut .. fin - 1.
    QString Ecrit(const QString& ecrit, qsizetype debut, qsizetype fin) const
    {
        if (debut < 0 || fin <= debut || fin > qsizetype(origine.size()))
            return texte.mid(debut, fin - debut);
        return ecrit.mid(origine[size_t(debut)], origine[size_t(fin - 1)] - origine[size_t(debut)] + 1);
    }
};

// A quoted text, whole: its inside as written.
bool ValeurCiteeTitre(const QString& valeur, QString& dedans)
{
    if (!TLectureFormule(valeur).EstTexteSeul())
        return false;
    dedans = valeur.mid(1, valeur.size() - 2);
    return true;
}

// The parts of an IF's arguments, cut at every ";" outside quoted texts.
QStringList PartiesIF(const QString& s)
{
    QStringList parties;
    const TLectureFormule lecture(s);
    qsizetype debut = 0;
    for (const TLectureFormule::Piece& p : lecture.Pieces())
        if (p.genre == TLectureFormule::Genre::Separateur && s[p.debut] == QLatin1Char(';')) {
            parties.append(s.mid(debut, p.debut - debut));
            debut = p.fin;
        }
    parties.append(s.mid(debut));
    return parties;
}

// Why a leaf of an IF condition cannot be read, empty when it can;
// `ecrite` is the leaf as the formula holds it.
QString RefusAtomeSI(const QString& feuille, const QString& ecrite, TvultarParam& param)
{
    const auto estSigne = [](QChar c) {
        return c == QLatin1Char('<') || c == QLatin1Char('=') || c == QLatin1Char('>');
    };
    const auto question = [&param, &ecrite](const QString& reference) -> QString {
        qint32 n = 0;
        if (reference.size() < 2 || !reference[0].isLetter() || !FormuleEntier(reference.mid(1), n))
            return QStringLiteral("condition « %1 » illisible").arg(ecrite);
        if (n < 1 || n > param.NBChamps())
            return QStringLiteral("la question %1 n'existe pas").arg(n);
        return QString();
    };
    qsizetype signe = -1;
    for (qsizetype i = 0; i + 1 < feuille.size() && signe < 0; ++i)
        if (estSigne(feuille[i]))
            signe = i;
    if (signe < 0) {
        const QString normal = MajusculeSansAccent(SupprimeBlancs(feuille));
        const qsizetype a = normal.indexOf(QLatin1Char('A'));
        qint32 k = 0;
        if (a < 0 || !FormuleEntier(normal.mid(a + 1), k))
            return QStringLiteral("condition « %1 » illisible").arg(ecrite);
        return question(normal.left(a));
    }
    qsizetype fin = signe;
    while (fin < feuille.size() && estSigne(feuille[fin]))
        ++fin;
    if (const QString refus = question(SupprimeBlancs(feuille.left(signe))); !refus.isEmpty())
        return refus;
    static const QStringList signes = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                       QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral("=<"),
                                       QStringLiteral(">="), QStringLiteral("=>")};
    const QString operateur = feuille.mid(signe, fin - signe);
    if (!signes.contains(operateur))
        return QStringLiteral("opérateur de comparaison « %1 » inconnu").arg(operateur);
    return QString();
}

} // namespace

QString FormuleDeTitre(const QString& texte)
{
    const TLectureFormule lecture(texte);
    const qsizetype ouvre = lecture.Cherche(u"{");
    const qsizetype ferme = lecture.Cherche(u"}");
    return ferme > ouvre ? texte.mid(ouvre + 1, ferme - ouvre - 1) : texte;
}

QString FormeNormaleTitre(const QString& texte)
{
    return FormeTitre(texte).texte;
}

QString RefusFormuleTitre(const QString& texte, TvultarParam& param)
{
    if (texte.isEmpty() || texte[0] != QLatin1Char('{'))
        return QString();
    const QString formule = FormuleDeTitre(texte);
    const TLectureFormule lecture(formule);
    // Parentheses are not looked at: the formula ends at its first "}" and
    // an IF at its first ")", so a title's IF is written without closing
    // them («{IF(Q4A2;{QUOTA(0;{QUOTA(5)}»).
    if (lecture.TexteOuvert())
        return QStringLiteral("guillemet non fermé");
    const FormeTitre forme(formule);
    const QString& w = forme.texte;
    const TLectureFormule normal(w);
    // A quota whose number cannot be read would answer «over quota» for
    // every respondent.
    for (qsizetype p = normal.Cherche(u"QUOTA("); p >= 0; p = normal.Cherche(u"QUOTA(", p + 1)) {
        qsizetype fin = p + 6;
        while (fin < w.size() && w[fin] != QLatin1Char(';') && w[fin] != QLatin1Char(')'))
            ++fin;
        qint32 quota = 0;
        if (!FormuleEntier(w.mid(p + 6, fin - p - 6), quota))
            return QStringLiteral("« %1 » attend un nombre entier, pas « %2 »")
                .arg(forme.Ecrit(formule, p, p + 5), forme.Ecrit(formule, p + 6, fin));
    }
    // The conditions of IF, leaf by leaf, as the evaluator splits them.
    for (qsizetype p = normal.Cherche(u"IF("); p >= 0; p = normal.Cherche(u"IF(", p + 1)) {
        QString s = w.mid(p + 3);
        const qsizetype ferme = TLectureFormule(s).Cherche(u")");
        if (ferme >= 0)
            s.truncate(ferme);
        const QString condition = PartiesIF(s).value(0);
        if (condition.isEmpty())
            return QStringLiteral("condition vide");
        const qsizetype debut = p + 3;
        QString refus;
        qsizetype curseur = debut;
        TAlanArbre arbre;
        arbre.SetAlanOnCalcule([&](TAlanArbre*, const QString& reste, QString& valeur) {
            // The leaf as written: found in the folded condition from where
            // the last one ended.
            const qsizetype ici = w.indexOf(reste, curseur);
            const QString ecrite = ici < 0 ? reste : forme.Ecrit(formule, ici, ici + reste.size());
            if (ici >= 0)
                curseur = ici + reste.size();
            if (refus.isEmpty())
                refus = RefusAtomeSI(reste, ecrite, param);
            valeur = QStringLiteral("true");
        });
        arbre.Init(condition);
        arbre.Calcule();
        if (refus.isEmpty())
            continue;
        // An unquoted value holding an operator word is cut at it: say so,
        // rather than quote a piece of it («D» of «NORD»). The first such
        // word of the condition is named.
        const TLectureFormule lectureCondition(condition);
        const auto lettre = [&formule](qsizetype k) {
            return k >= 0 && k < formule.size() && formule[k].isLetterOrNumber();
        };
        qsizetype premier = -1;
        qsizetype longueur = 0;
        for (const QStringView op : {u"OR", u"AND", u"NOT"}) {
            for (qsizetype i = lectureCondition.Cherche(op); i >= 0;
                 i = lectureCondition.Cherche(op, i + 1)) {
                const qsizetype a = forme.origine[size_t(debut + i)];
                const qsizetype b = forme.origine[size_t(debut + i + op.size() - 1)] + 1;
                if ((lettre(a - 1) || lettre(b)) && (premier < 0 || a < premier)) {
                    premier = a;
                    longueur = b - a;
                }
            }
        }
        if (premier >= 0) {
            qsizetype a = premier;
            qsizetype b = premier + longueur;
            while (lettre(a - 1))
                --a;
            while (lettre(b))
                ++b;
            return QStringLiteral(
                       "« %1 » de « %2 » est lu comme un opérateur : écrire la valeur entre guillemets")
                .arg(formule.mid(premier, longueur), formule.mid(a, b - a));
        }
        return refus;
    }
    return QString();
}

QString MessageRefusTitre(const QString& Formule, qint32 Question, const QString& Refus)
{
    return QStringLiteral("La formule de titre \"%1\" de la question %2 n'est pas exécutée : %3")
        .arg(Formule, QString::number(Question), Refus);
}

void ListeQuestionsFormule(const QString& reference, QList<qint32>& liste)
{
    liste.clear();
    QString reste = reference;
    bool plage = false;
    qint32 debut = 0;
    while (!reste.isEmpty()) {
        reste.remove(0, 1); // the prefix letter
        qsizetype k = 0;
        while (k < reste.size() && reste[k].isDigit() && reste[k].unicode() < 128)
            ++k;
        const qint32 n = k > 0 ? reste.left(k).toInt() : 0;
        reste.remove(0, k);
        if (plage) {
            // «Q7:Q3» lists what «Q3:Q7» lists, as every other reader of
            // formulas reads a range.
            for (qint32 q = qMin(debut, n); q <= qMax(debut, n); ++q)
                liste.append(q);
            plage = false;
        } else if (reste.startsWith(QLatin1Char(':'))) {
            plage = true;
            debut = n;
        } else if (!reste.startsWith(QLatin1Char('-'))) {
            liste.append(n);
        }
        reste.remove(0, 1);
    }
}

QString FLeftRightStxt(const QString& formule, const TValeurQuestion& valeur)
{
    const QString f = formule;
    const QString haut = f.toUpper();
    const qsizetype et = haut.indexOf(QLatin1Char('&'));
    if (et >= 0) {
        const qsizetype guillemet = f.indexOf(QLatin1Char('"'));
        const QString gauche =
            guillemet >= 0 && guillemet < et ? FormuleEntreGuillemets(f) : FLeftRightStxt(f.left(et), valeur);
        return gauche + FLeftRightStxt(f.mid(et + 1, 255), valeur);
    }

    const bool gaucheF = haut.contains(QLatin1String("GAUCHE"));
    const bool droiteF = !gaucheF && haut.contains(QLatin1String("DROITE"));
    const bool stxtF = !gaucheF && !droiteF && haut.contains(QLatin1String("STXT"));
    if (gaucheF || droiteF || stxtF) {
        const qsizetype v = haut.indexOf(QLatin1Char('V'));
        const qsizetype virgule = haut.indexOf(QLatin1Char(','));
        qint32 n = 0;
        if (v < 0 || virgule < v || !FormuleEntier(f.mid(v + 1, virgule - v - 1), n))
            return gaucheF ? f : haut;
        const QStringList args = FormuleArguments(f);
        qint32 a = 0;
        qint32 b = 0;
        if (args.size() < (stxtF ? 3 : 2) || !FormuleEntier(args[1], a) ||
            (stxtF && !FormuleEntier(args[2], b)) || a < 0 || b < 0)
            return f;
        const QString texte = valeur(n);
        if (gaucheF)
            return texte.left(a);
        if (droiteF)
            return texte.right(a);
        return a >= 1 ? texte.mid(a - 1, b) : f;
    }

    const qsizetype v = haut.indexOf(QLatin1Char('V'));
    if (v >= 0) {
        qint32 n = 0;
        return FormuleEntier(f.mid(v + 1).trimmed(), n) ? valeur(n) : f;
    }
    if (f.contains(QLatin1Char('"')))
        return FormuleEntreGuillemets(f);
    return f;
}

bool Eval(const QString& gauche, const QString& operateur, const QString& droite)
{
    if (operateur == QLatin1String("="))
        return gauche == droite;
    if (operateur == QLatin1String("<>"))
        return gauche != droite;
    if (operateur == QLatin1String("<=") || operateur == QLatin1String("=<"))
        return !(gauche > droite);
    if (operateur == QLatin1String(">=") || operateur == QLatin1String("=>"))
        return !(gauche < droite);
    if (operateur == QLatin1String("<"))
        return gauche < droite;
    if (operateur == QLatin1String(">"))
        return gauche > droite;
    return false;
}

bool EvalueAtomeSI(const QString& feuille, TvultarParam& param)
{
    const auto estSigne = [](QChar c) {
        return c == QLatin1Char('<') || c == QLatin1Char('=') || c == QLatin1Char('>');
    };
    qsizetype signe = -1;
    for (qsizetype i = 0; i + 1 < feuille.size(); ++i) {
        if (estSigne(feuille[i])) {
            signe = i;
            break;
        }
    }
    if (signe < 0) {
        const QString normal = MajusculeSansAccent(SupprimeBlancs(feuille));
        const qsizetype a = normal.indexOf(QLatin1Char('A'));
        qint32 n = 0;
        qint32 k = 0;
        if (a < 0 || !FormuleEntier(normal.mid(1, a - 1), n) || !FormuleEntier(normal.mid(a + 1), k))
            return false;
        auto* quali = dynamic_cast<TvultarQuali*>(param.GetQuestion(n));
        if (quali == nullptr)
            return false;
        // Only the answers given count: codes past LeNbRep are left-overs of
        // answers taken back.
        const qint32 donnees = qMin<qint32>(quali->LeNbRep, quali->NbrRep);
        for (qint32 i = 0; i < donnees && i < qint32(quali->rep.size()); ++i)
            if (quali->rep[size_t(i)] == k)
                return true;
        return false;
    }
    qsizetype fin = signe;
    while (fin < feuille.size() && estSigne(feuille[fin]))
        ++fin;
    qint32 n = 0;
    FormuleEntier(SupprimeBlancs(feuille.left(signe)).mid(1), n);
    TVultarQuestion* q = n >= 1 ? param.GetQuestion(n) : nullptr;
    // The text every formula compares: a date in the formulas' presentation
    // whatever its screen left it in, a computed value without its padding.
    const QString texte = q != nullptr ? TexteFormule(*q) : QString();
    const QString operateur = feuille.mid(signe, fin - signe);
    // A quoted value is compared as written; an unquoted one is read folded
    // (the formula is), so the answer is folded alike: «Q2=Paris» holds
    // for the answer Paris, which it could never match folded alone.
    QString valeur;
    if (ValeurCiteeTitre(feuille.mid(fin).trimmed(), valeur))
        return Eval(texte, operateur, valeur);
    return Eval(MajusculeSansAccent(SupprimeBlancs(texte)), operateur,
                MajusculeSansAccent(SupprimeBlancs(feuille.mid(fin))));
}

qint32 PresenceDansListe(const QString& s, const QStringList& liste)
{
    const QString cle = MajusculeSansAccent(SupprimeBlancs(s));
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (MajusculeSansAccent(SupprimeBlancs(liste[i])) == cle)
            return qint32(i);
    return -1;
}

QString BrancheIF(const QString& texte, TvultarParam& param)
{
    QString s = texte.mid(TLectureFormule(texte).Cherche(u"(") + 1);
    const qsizetype ferme = TLectureFormule(s).Cherche(u")");
    if (ferme >= 0)
        s.truncate(ferme);
    const QStringList parties = PartiesIF(s);
    const QString condition = parties.value(0);
    const QString alors = parties.value(1);
    const QString sinon = parties.size() > 2 ? parties.mid(2).join(QLatin1Char(';')) : QString();

    TAlanArbre arbre;
    arbre.SetAlanOnCalcule([&param](TAlanArbre*, const QString& reste, QString& valeur) {
        valeur = EvalueAtomeSI(reste, param) ? QStringLiteral("true") : QStringLiteral("false");
    });
    arbre.Init(condition);
    return arbre.Calcule().trimmed().toUpper() == QLatin1String("TRUE") ? alors : sinon;
}
