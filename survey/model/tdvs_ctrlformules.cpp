#include "survey/model/tdvs_ctrlformules.h"

#include "base/format.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/exception.h"
#include "platform/tclassregistry.h"
#include "questionnaire/tarbre.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdv.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// Formulas nest through recursion; a typed formula never comes near this, a
// damaged one must not exhaust the stack.
constexpr int ProfondeurMaxCtrlFormules = 200;
// No questionnaire has this many questions in one range of a list.
constexpr int ElementsMaxListeCtrlFormules = 1000;

struct RefusCtrlFormules
{
    QString raison;
};

bool ParenthesesAppariees(const QString& s)
{
    int profondeur = 0;
    for (QChar c : s) {
        if (c == u'(')
            ++profondeur;
        else if (c == u')' && --profondeur < 0)
            return false;
    }
    return profondeur == 0;
}

// Whether the "(" at `ouvrante` closes on the last character of the text.
bool FermeeALaFin(const QString& s, qsizetype ouvrante)
{
    int profondeur = 0;
    for (qsizetype i = ouvrante; i < s.size(); ++i) {
        if (s[i] == u'(')
            ++profondeur;
        else if (s[i] == u')' && --profondeur == 0)
            return i == s.size() - 1;
    }
    return false;
}

// The pieces between the separators that stand outside parentheses.
QStringList CoupeArguments(const QString& s, const QString& separateurs)
{
    QStringList pieces;
    int profondeur = 0;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'(')
            ++profondeur;
        else if (c == u')')
            --profondeur;
        else if (profondeur == 0 && separateurs.contains(c)) {
            pieces.append(s.mid(debut, i - debut));
            debut = i + 1;
        }
    }
    pieces.append(s.mid(debut));
    return pieces;
}

bool ContientComparaison(const QString& s)
{
    QString g, signe, d;
    CoupeComparaison(s, g, signe, d);
    return !signe.isEmpty();
}

QString NombreJvs(double v)
{
    return QString::number(v, 'g', 17);
}

bool EstConditionnelleCtrlFormules(QChar c)
{
    return c.unicode() >= 0xE000 && c.unicode() < 0xF000;
}

} // namespace

TDVS_CtrlFormules::TDVS_CtrlFormules(IDocumentDV* aLNode) : FLNode(aLNode)
{
    InitFonctions();
}

void TDVS_CtrlFormules::InitFonctions()
{
    TRD_CstmFormules::InitFonctions();
    AjouteFonction(QStringLiteral("V"), IdV);
    AjouteFonction(QStringLiteral("VRAI"), IdVRAI);
    AjouteFonction(QStringLiteral("TRUE"), IdTRUE);
    AjouteFonction(QStringLiteral("FAUX"), IdFAUX);
    AjouteFonction(QStringLiteral("FALSE"), IdFALSE);
}

void TDVS_CtrlFormules::Refuse(const QString& Raison)
{
    throw RefusCtrlFormules{Raison};
}

QString TDVS_CtrlFormules::Execute(TObjetDV* aSender, const QString& Formule)
{
    FSender = aSender;
    FVariables.Clear();
    FTestees.Clear();
    FConditionnelles.clear();
    FProfondeur = 0;
    FRefus.clear();
    try {
        for (QChar c : Formule)
            if (EstConditionnelleCtrlFormules(c) || c == u'"' || c == u'\'' || c == QChar(0x00A4))
                Refuse(QStringLiteral("texte entre guillemets ou caractère réservé"));
        if (!ParenthesesAppariees(Formule))
            Refuse(QStringLiteral("parenthèses non appariées"));
        return Condition(Formule);
    } catch (const RefusCtrlFormules& r) {
        FRefus = r.raison;
    }
    FVariables.Clear();
    FTestees.Clear();
    return {};
}

// As data entry tests a condition: NON, ET and OU at the start of the text,
// otherwise one comparison cut at its first sign outside parentheses.
QString TDVS_CtrlFormules::Condition(const QString& Texte)
{
    if (++FProfondeur > ProfondeurMaxCtrlFormules)
        throw EConvertError(QStringLiteral("La formule \"%1\" est trop imbriquée").arg(Texte.left(80)));
    const QString s = NormaliseFormule(Texte);
    if (s.isEmpty())
        Refuse(QStringLiteral("condition vide"));
    const QString u = MajusculeSansAccent(s);
    struct Logique
    {
        QLatin1String mot;
        int genre; // 0 not, 1 and, 2 or
    };
    static const Logique logiques[] = {
        {QLatin1String("@NON("), 0}, {QLatin1String("NON("), 0}, {QLatin1String("@NOT("), 0},
        {QLatin1String("NOT("), 0},  {QLatin1String("@ET("), 1}, {QLatin1String("ET("), 1},
        {QLatin1String("@AND("), 1}, {QLatin1String("AND("), 1}, {QLatin1String("@OU("), 2},
        {QLatin1String("OU("), 2},   {QLatin1String("@OR("), 2}, {QLatin1String("OR("), 2}};
    for (const Logique& l : logiques) {
        if (!u.startsWith(l.mot))
            continue;
        const qsizetype ouvrante = l.mot.size() - 1;
        if (!FermeeALaFin(s, ouvrante))
            Refuse(QStringLiteral("texte après « %1...) »").arg(s.left(ouvrante)));
        const QString interieur = s.mid(ouvrante + 1, s.size() - ouvrante - 2);
        QString js;
        if (l.genre == 0)
            js = QStringLiteral("!(") + Condition(interieur) + u')';
        else {
            QStringList termes;
            for (const QString& argument : CoupeArguments(interieur, QStringLiteral(";"))) {
                if (TrimCtl(argument).isEmpty())
                    Refuse(QStringLiteral("argument vide dans « %1 »").arg(s.left(ouvrante)));
                termes.append(Condition(argument));
            }
            js = u'(' + termes.join(l.genre == 1 ? QStringLiteral(" && ") : QStringLiteral(" || ")) + u')';
        }
        --FProfondeur;
        return js;
    }

    QString gauche, signe, droite;
    CoupeComparaison(s, gauche, signe, droite);
    if (TrimCtl(gauche).isEmpty())
        Refuse(QStringLiteral("comparaison sans membre gauche"));
    QString js;
    if (signe.isEmpty())
        js = QStringLiteral("(") + Expression(gauche) + QStringLiteral("==1)");
    else {
        static const QHash<QString, QString> signes = {
            {QStringLiteral("="), QStringLiteral("==")},  {QStringLiteral("<>"), QStringLiteral("!=")},
            {QStringLiteral("<"), QStringLiteral("<")},   {QStringLiteral(">"), QStringLiteral(">")},
            {QStringLiteral("<="), QStringLiteral("<=")}, {QStringLiteral(">="), QStringLiteral(">=")}};
        const auto op = signes.constFind(signe);
        if (op == signes.cend())
            Refuse(QStringLiteral("opérateur de comparaison « %1 » inconnu").arg(signe));
        if (ContientComparaison(droite))
            Refuse(QStringLiteral("comparaisons enchaînées"));
        const QString d = TrimCtl(droite).isEmpty() ? QStringLiteral("1") : droite;
        js = u'(' + Expression(gauche) + op.value() + Expression(d) + u')';
    }
    --FProfondeur;
    return js;
}

// Data entry decides each conditional and puts the branch chosen in its
// place before it reads the rest; in the page each becomes a choice between
// the two translated branches, standing for one character meanwhile.
QString TDVS_CtrlFormules::SansConditionnelles(const QString& Texte)
{
    QString s = TrimCtl(Texte);
    for (;;) {
        const QString u = MajusculeSansAccent(s);
        qsizetype p = -1;
        qsizetype longueur = 0;
        for (const QLatin1String mot :
             {QLatin1String("@SI("), QLatin1String("SI("), QLatin1String("@IF("), QLatin1String("IF(")}) {
            p = u.indexOf(mot);
            if (p >= 0) {
                longueur = mot.size();
                break;
            }
        }
        if (p < 0)
            return s;
        if (p > 0 && (s[p - 1].isLetterOrNumber() || s[p - 1] == u'@'))
            Refuse(QStringLiteral("mot inconnu avant « %1 »").arg(s.mid(p, longueur)));
        const qsizetype ouvrante = p + longueur - 1;
        int profondeur = 0;
        qsizetype fermante = ouvrante;
        for (; fermante < s.size(); ++fermante) {
            if (s[fermante] == u'(')
                ++profondeur;
            else if (s[fermante] == u')' && --profondeur == 0)
                break;
        }
        const QStringList arguments =
            CoupeArguments(s.mid(ouvrante + 1, fermante - ouvrante - 1), QStringLiteral(";"));
        if (arguments.size() != 3)
            Refuse(QStringLiteral("« %1 » attend trois arguments").arg(s.mid(p, longueur - 1)));
        for (const QString& a : arguments)
            if (TrimCtl(a).isEmpty())
                Refuse(QStringLiteral("argument vide dans « %1 »").arg(s.mid(p, longueur - 1)));
        const QString js =
            QStringLiteral("(%1 ? %2 : %3)")
                .arg(Condition(arguments[0]), Expression(arguments[1]), Expression(arguments[2]));
        const QChar marque(char16_t(0xE000 + FConditionnelles.size()));
        if (!EstConditionnelleCtrlFormules(marque))
            Refuse(QStringLiteral("trop de conditions"));
        FConditionnelles.insert(marque, js);
        s = s.left(p) + marque + s.mid(fermante + 1);
    }
}

// As data entry computes a value: operators tried in the order + - * / ^,
// each cut at its last place outside parentheses.
QString TDVS_CtrlFormules::Expression(const QString& Texte)
{
    if (++FProfondeur > ProfondeurMaxCtrlFormules)
        throw EConvertError(QStringLiteral("La formule \"%1\" est trop imbriquée").arg(Texte.left(80)));
    const QString s = NormaliseFormule(SansConditionnelles(Texte));
    for (QChar op : QStringLiteral("+-*/^")) {
        QString gauche, droite;
        if (!CoupeSurOperateur(QString(op), s, gauche, droite))
            continue;
        const bool signe = op == u'+' || op == u'-';
        if (TrimCtl(gauche).isEmpty() && !signe)
            Refuse(QStringLiteral("« %1 » sans membre gauche").arg(op));
        if (TrimCtl(droite).isEmpty())
            Refuse(QStringLiteral("« %1 » sans membre droit").arg(op));
        const QString g = TrimCtl(gauche).isEmpty() ? QStringLiteral("0") : Expression(gauche);
        const QString js = QStringLiteral("FmOp(\"%1\",%2,%3)").arg(op).arg(g, Expression(droite));
        --FProfondeur;
        return js;
    }
    const QString js = Feuille(s);
    --FProfondeur;
    return js;
}

QString TDVS_CtrlFormules::Feuille(const QString& Texte)
{
    const QString t = TrimCtl(Texte);
    if (t.isEmpty())
        Refuse(QStringLiteral("valeur manquante"));
    if (t.size() == 1 && FConditionnelles.contains(t.front()))
        return FConditionnelles.value(t.front());
    if (t.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0)
        return NombreJvs(3.141592653589793);

    // A number as data entry reads one: blanks inside are dropped, a comma
    // is the decimal point.
    static const QRegularExpression nombre(QStringLiteral("^(\\d[\\d ]*([.,][\\d ]*)?|[.,]\\d[\\d ]*)$"));
    if (nombre.match(t).hasMatch()) {
        const double v = ChaineVersReel(t);
        if (!std::isfinite(v))
            Refuse(QStringLiteral("nombre hors limites « %1 »").arg(t));
        return NombreJvs(v);
    }
    static const QRegularExpression variable(QStringLiteral("^[Vv](\\d{1,9})$"));
    if (const QRegularExpressionMatch m = variable.match(t); m.hasMatch())
        return Reference(m.captured(1).toInt(), false);

    static const QRegularExpression appel(QStringLiteral("^(@?[A-Za-z]+) *\\("));
    if (const QRegularExpressionMatch m = appel.match(t);
        m.hasMatch() && FermeeALaFin(t, m.capturedEnd() - 1)) {
        const qsizetype ouvrante = m.capturedEnd() - 1;
        return Fonction(m.captured(1).toUpper(), t.mid(ouvrante + 1, t.size() - ouvrante - 2));
    }
    Refuse(QStringLiteral("mot inconnu « %1 »").arg(t.left(40)));
}

QString TDVS_CtrlFormules::Fonction(const QString& Nom, const QString& Argument)
{
    if (Nom == QLatin1String("ABS")) {
        if (TrimCtl(Argument).isEmpty())
            Refuse(QStringLiteral("ABS sans argument"));
        return QStringLiteral("FmAbs(%1)").arg(Expression(Argument));
    }
    if (Nom == QLatin1String("REPONDU") || Nom == QLatin1String("ANSWERED")) {
        static const QRegularExpression question(QStringLiteral("^ *[Vv]?(\\d{1,9}) *$"));
        const QRegularExpressionMatch m = question.match(Argument);
        if (!m.hasMatch())
            Refuse(QStringLiteral("%1 attend une question").arg(Nom));
        return Reference(m.captured(1).toInt(), true);
    }
    static const QHash<QString, QString> listes = {{QStringLiteral("SOMME"), QStringLiteral("FmSomme")},
                                                   {QStringLiteral("@SOMME"), QStringLiteral("FmSomme")},
                                                   {QStringLiteral("SUM"), QStringLiteral("FmSomme")},
                                                   {QStringLiteral("@SUM"), QStringLiteral("FmSomme")},
                                                   {QStringLiteral("MOYENNE"), QStringLiteral("FmMoyenne")},
                                                   {QStringLiteral("@MOYENNE"), QStringLiteral("FmMoyenne")},
                                                   {QStringLiteral("MEAN"), QStringLiteral("FmMoyenne")},
                                                   {QStringLiteral("@MEAN"), QStringLiteral("FmMoyenne")},
                                                   {QStringLiteral("MIN"), QStringLiteral("FmMin")},
                                                   {QStringLiteral("@MIN"), QStringLiteral("FmMin")},
                                                   {QStringLiteral("MAX"), QStringLiteral("FmMax")},
                                                   {QStringLiteral("@MAX"), QStringLiteral("FmMax")}};
    const auto liste = listes.constFind(Nom);
    if (liste == listes.cend())
        Refuse(QStringLiteral("fonction inconnue « %1 »").arg(Nom));
    // Data entry reads a list item by item, "," and ";" alike, "V1:V3" for
    // V1;V2;V3; anything else in an item it reads its own way.
    static const QRegularExpression element(QStringLiteral("^ *[Vv](\\d{1,9}) *(: *[Vv](\\d{1,9}) *)?$"));
    QStringList valeurs;
    const QStringList pieces = CoupeArguments(Argument, QStringLiteral(";,"));
    qsizetype position = 0;
    for (const QString& piece : pieces) {
        position += piece.size() + 1;
        const QRegularExpressionMatch m = element.match(piece);
        if (!m.hasMatch())
            Refuse(
                QStringLiteral("élément de liste « %1 » : une question ou un intervalle de questions attendu")
                    .arg(TrimCtl(piece).left(40)));
        const int debut = m.captured(1).toInt();
        const int fin = m.captured(3).isEmpty() ? debut : m.captured(3).toInt();
        if (fin < debut || fin - debut > ElementsMaxListeCtrlFormules)
            Refuse(QStringLiteral("intervalle de questions « %1 » invalide").arg(TrimCtl(piece)));
        // Data entry reads one more item, worth 0, after a range followed by
        // a comma.
        if (!m.captured(3).isEmpty() && position - 1 < Argument.size() && Argument.at(position - 1) == u',')
            Refuse(QStringLiteral("intervalle de questions « %1 » suivi d'une virgule")
                       .arg(TrimCtl(piece)));
        for (int n = debut; n <= fin; ++n)
            valeurs.append(Reference(n, false));
    }
    return QStringLiteral("%1([%2])").arg(liste.value(), valeurs.join(u','));
}

QString TDVS_CtrlFormules::Reference(qint32 NoQuestion, bool Teste)
{
    const int index = FLNode ? FLNode->IndexOfNoVulQuestionRef(NoQuestion, FSender) : -1;
    TObjetDV* element = index >= 0 ? FLNode->GetObjetDV(index) : nullptr;
    if (!element)
        Refuse(QStringLiteral("la question %1 n'existe pas").arg(NoQuestion));
    // Data entry reads a number, or the missing value when unanswered; a
    // closed answer as its number (one answer) or how many are ticked; a
    // text as its length.
    const bool numerique = InheritsFrom(element, QStringLiteral("TDVQuanti"));
    if (!numerique && !InheritsFrom(element, QStringLiteral("TDVQuali")) &&
        !InheritsFrom(element, QStringLiteral("TDVTexte")))
        Refuse(QStringLiteral("la question %1 n'a pas de valeur que la page sache lire").arg(NoQuestion));
    const QString nom = Format(QStringLiteral("Val%d"), {index});
    TDVS_ValVar& table = Teste ? FTestees : FVariables;
    if (table.IndexOf(nom) < 0)
        table.Add(nom,
                  element->GetJvsfonctionConvert(
                      Format(QStringLiteral("getValeurObjetStr(\"%s\")"), {element->NameHTML()})),
                  index);
    if (Teste)
        return QStringLiteral("(EstRepondu(%1)?1:0)").arg(nom);
    return QStringLiteral("%1(%2)").arg(numerique ? QStringLiteral("FmNum") : QStringLiteral("FmZero"), nom);
}

QString TestReponduJvs(const TDVS_ValVar& Variables)
{
    // An answer of 0 is an answer: the truth of the value would switch the
    // control off for it ("V1>0" let 0 through).
    QString test;
    for (int v = 0; v < Variables.Count(); ++v) {
        const QString repondu = Format(QStringLiteral("EstRepondu(%s)"), {Variables[v]});
        test = v == 0 ? repondu : Format(QStringLiteral("%s && %s"), {test, repondu});
    }
    return test.isEmpty() ? QStringLiteral("true") : test;
}
