// The next question of record access: the question's own routing, then the
// condition line ("R" syntax item) of the question reached, in the small
// condition language of data files (terms such as Q12>5 or Q3=OU(M1 M4)
// joined by OU and ET).
#include "respondents/tvultarsaisie.h"

#include "base/textfunctions.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"

#include <algorithm>
#include <limits>

namespace {

const QString SOu = QStringLiteral("OU");
const QString SEt = QStringLiteral("ET");

QString SansBlancs(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// Removes the parentheses of groups that hold a single kind of operator and
// no closed-answer list, group by group from the innermost first one.
QString Normalise(const QString& texte)
{
    QString resultat;
    QString reste = texte;
    for (;;) {
        const qsizetype fermante = reste.indexOf(QLatin1Char(')'));
        const qsizetype ouvrante = fermante < 0 ? -1 : reste.lastIndexOf(QLatin1Char('('), fermante);
        if (fermante < 0 || ouvrante < 0) {
            resultat += reste;
            return resultat;
        }
        qsizetype fin = fermante + 1; // length of the text moved to the result
        const bool deuxOperateurs = reste.contains(SOu) && reste.contains(SEt);
        if (!deuxOperateurs && !reste.contains(QStringLiteral("=OU(")) &&
            !reste.contains(QStringLiteral("=ET(")) && !reste.contains(QStringLiteral("OU(M"))) {
            reste.remove(fermante, 1);
            reste.remove(ouvrante, 1);
            fin = fermante - 1;
        }
        resultat += reste.left(fin);
        reste = reste.mid(fin);
    }
}

// Position of the first "OU" or "ET" joining two parts, -1 when none.
qsizetype ChercheOperateur(const QString& texte)
{
    int profondeur = 0;
    for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char('('))
            ++profondeur;
        else if (c == QLatin1Char(')'))
            profondeur = qMax(0, profondeur - 1);
        if (profondeur != 0)
            continue;
        const QStringView mot = QStringView(texte).mid(i, 2);
        if (mot != SOu && mot != SEt)
            continue;
        if (QStringView(texte).mid(i, 4) == QStringLiteral("OU(M"))
            continue;
        // The list operator of a closed-answer term, not a join.
        if (i > 0 && texte.at(i - 1) == QLatin1Char('=') && i + 2 < texte.size() &&
            texte.at(i + 2) == QLatin1Char('('))
            continue;
        return i;
    }
    return -1;
}

bool CompareTextes(const QString& reponse, const QString& operateur, const QString& valeur)
{
    const int c = reponse.compare(valeur);
    if (operateur == QStringLiteral("<>"))
        return c != 0;
    if (operateur == QStringLiteral(">"))
        return c > 0;
    if (operateur == QStringLiteral("<"))
        return c < 0;
    return c == 0;
}

// "OU(M1 M3)" or "ET(M1 M3)": each code is "M" and digits followed by one
// separator character.
bool ListeCodes(TVultarQuestion& question, const QString& valeur)
{
    const bool ou = valeur.startsWith(SOu);
    const TRepQuali choix = question.GetAsQuali();
    const qint32 nb = qBound(0, choix.nb, TRepQuali::Max);
    auto choisi = [&](qint32 code) {
        for (qint32 k = 1; k <= nb; ++k)
            if (choix.Rep[size_t(k)] == code)
                return true;
        return false;
    };
    qsizetype i = 3;
    bool vu = false;
    while (i < valeur.size() && valeur.at(i) == QLatin1Char('M')) {
        ++i;
        qint32 code = 0;
        while (i < valeur.size() && valeur.at(i).isDigit() && code < 100000)
            code = code * 10 + valeur.at(i++).digitValue();
        ++i; // the separator
        vu = true;
        const bool present = choisi(code);
        if (ou && present)
            return true;
        if (!ou && !present)
            return false;
    }
    return ou ? false : vu;
}

} // namespace

qint32 TvultarSaisie::QSuivante(qint32 Actu)
{
    std::vector<qint32> vues;
    return QSuivante(Actu, vues);
}

qint32 TvultarSaisie::QSuivante(qint32 Actu, std::vector<qint32>& vues)
{
    if (!FParam)
        return Actu;
    TVultarQuestion* actuelle = FParam->GetQuestion(Actu);
    if (!actuelle)
        return Actu;
    const qint32 r = actuelle->QSuivante(Actu);
    TVultarQuestion* suivante = FParam->GetQuestion(r);
    if (r >= FParam->NbQuestionsAffichage() || !suivante)
        return r;
    const TStxConditionnel* condition = suivante->VoirConditionnel();
    if (!condition)
        return r;
    FVisible = EvalueCondition(condition->Formule);
    if (FVisible)
        return r;
    // Condition lines that send the route back to a question already left
    // would recurse for ever: a question met twice ends the walk there.
    if (std::find(vues.begin(), vues.end(), condition->Suite) != vues.end())
        return r;
    vues.push_back(condition->Suite);
    return QSuivante(condition->Suite, vues);
}

bool TvultarSaisie::EvalueCondition(const QString& Formule)
{
    QString texte = Normalise(Formule);
    bool vuOu = false;
    bool vuEt = false;
    bool partie = false;
    for (;;) {
        const qsizetype p = ChercheOperateur(texte);
        if (p < 0)
            break;
        const bool ou = QStringView(texte).mid(p, 2) == SOu;
        partie = EvalueCondition(texte.left(p));
        if (ou && partie)
            return true;
        if (!ou && !partie)
            return false;
        (ou ? vuOu : vuEt) = true;
        texte = texte.mid(p + 3);
    }
    const bool dernier = EvalueTerme(texte);
    if (vuOu)
        return dernier || partie;
    if (vuEt)
        return dernier && partie;
    return dernier;
}

bool TvultarSaisie::EvalueTerme(const QString& Terme)
{
    const QString terme = Terme.trimmed();
    qsizetype i = 1; // the leading letter, "Q" by custom
    // The whole number names the question: a questionnaire may hold far more
    // than 255 questions, and a number past any question names none.
    qint64 numero = 0;
    bool chiffres = false;
    while (i < terme.size() && terme.at(i).isDigit()) {
        numero = qMin<qint64>(numero * 10 + terme.at(i++).digitValue(), qint64(1) << 40);
        chiffres = true;
    }
    if (numero > std::numeric_limits<qint32>::max())
        numero = 0;
    if (!chiffres || !FParam)
        return false;
    const QString reste = terme.mid(i);
    QString operateur;
    for (const QString& op :
         {QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")})
        if (reste.contains(op)) {
            operateur = op;
            break;
        }
    if (operateur.isEmpty())
        return false;
    const QString valeur = reste.mid(reste.indexOf(operateur) + operateur.size());
    TVultarQuestion* question = FParam->GetQuestion(qint32(numero));
    if (!question)
        return false;

    if (dynamic_cast<TvultarQuanti*>(question) || dynamic_cast<TvultarCalcul*>(question)) {
        bool ok = false;
        const double v = SansBlancs(valeur).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return false;
        const double r = question->GetAsreal();
        if (operateur == QStringLiteral("<>"))
            return r != v;
        if (operateur == QStringLiteral(">"))
            return r > v;
        if (operateur == QStringLiteral("<"))
            return r < v;
        return r == v;
    }
    if (dynamic_cast<TvultarQuali*>(question)) {
        const QString liste = valeur.trimmed();
        if (liste.startsWith(QStringLiteral("OU(")) || liste.startsWith(QStringLiteral("ET(")))
            return ListeCodes(*question, liste);
        return true; // a closed term without a list compares nothing
    }
    return CompareTextes(MajusculeSansAccent(SansBlancs(question->GetAsString())), operateur,
                         MajusculeSansAccent(SansBlancs(valeur)));
}
