#include "survey/model/tdvs_ctrlformules.h"

#include "base/format.h"
#include "platform/exception.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdv.h"

namespace {

// Formulas nest through recursion; a typed formula never comes near this, a
// damaged one must not exhaust the stack.
constexpr int ProfondeurMaxCtrlFormules = 200;

bool IsOperateurCtrlFormules(QChar c)
{
    return c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'<' || c == u'=' || c == u'>';
}

QString OperateurJvsCtrlFormules(const QString& op)
{
    if (op == QLatin1String("="))
        return QStringLiteral("==");
    if (op == QLatin1String("<>"))
        return QStringLiteral("!=");
    return op;
}

// Appends a piece of the translation. Two signs in a row ("V1*--V3",
// "V6--1") must reach the page apart: together they are the decrement or
// increment operator, a syntax error that silenced every check of the page.
void AjouteJvsCtrlFormules(QString& Value, const QString& morceau)
{
    if (!Value.isEmpty() && !morceau.isEmpty() && (morceau.front() == u'-' || morceau.front() == u'+') &&
        Value.back() == morceau.front())
        Value += u' ';
    Value += morceau;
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

QString TDVS_CtrlFormules::Execute(TObjetDV* aSender, const QString& Formule)
{
    FSender = aSender;
    FVariables.Clear();
    FResult.Clear();
    FProfondeur = 0;
    QString res;
    TraitementFormuleJvs(Formule, res);
    return res;
}

bool TDVS_CtrlFormules::TraitementFormuleJvs(const QString& Formule, QString& Value)
{
    if (++FProfondeur > ProfondeurMaxCtrlFormules) {
        throw EConvertError(QStringLiteral("La formule \"%1\" est trop imbriquée").arg(Formule.left(80)));
    }
    Value.clear();
    QString mot;
    QString op;
    bool fonctionExecutee = false;
    QChar guillemet; // the quote that opened the text being read, if any
    int i = 0;
    while (i < Formule.size()) {
        const QChar c = Formule.at(i);
        // Quoted text goes to the page as it is: a keyword, a reference or a
        // comma inside it is the respondent's text.
        if (!guillemet.isNull()) {
            mot += c;
            if (c == guillemet)
                guillemet = QChar();
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            if (!op.isEmpty()) {
                AjouteJvsCtrlFormules(Value, OperateurJvsCtrlFormules(op));
                op.clear();
            }
            mot += c;
            guillemet = c;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        const bool lettre = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        // A sign after an operator starts the number it belongs to: "=-1"
        // must stay a comparison, not become an assignment, and "V6--1" must
        // not become the decrement operator, which broke the whole script.
        const bool signe = (c == u'-' || c == u'+') && !op.isEmpty();
        if (lettre && op.isEmpty()) {
            // A letter after "(", a blank or a sign starts a new word, so
            // that "(V5" is read as a reference.
            // Blanks stay with the word: they go with a keyword.
            qsizetype fin = mot.size();
            while (fin > 0 && mot.at(fin - 1).isSpace())
                --fin;
            if (fin > 0 && !mot.at(fin - 1).isLetterOrNumber()) {
                AjouteJvsCtrlFormules(Value, mot.left(fin));
                mot.remove(0, fin);
            }
            mot += c;
        } else if (IsOperateurCtrlFormules(c) && !signe) {
            AjouteJvsCtrlFormules(Value, mot);
            mot.clear();
            op += c;
        } else if (!op.isEmpty()) {
            AjouteJvsCtrlFormules(Value, OperateurJvsCtrlFormules(op));
            op.clear();
            if (signe) {
                // The sign goes out now, so that a sign after it is seen.
                AjouteJvsCtrlFormules(Value, QString(c));
                mot.clear();
            } else
                mot = c;
        } else if (c == u',' && !mot.isEmpty() && mot.back().isDigit() && i + 1 < Formule.size() &&
                   Formule.at(i + 1).isDigit()) {
            // Formulas are typed with the decimal comma; in the page a comma
            // is the comma operator.
            mot += u'.';
        } else if (IsFonction(mot)) {
            int suivant = i;
            QString morceau;
            if (ExecuteFonction(mot.trimmed(), Formule, suivant, morceau, i)) {
                fonctionExecutee = true;
                AjouteJvsCtrlFormules(Value, morceau);
                mot.clear();
                i = suivant;
                continue;
            }
            mot += c;
        } else {
            mot += c;
        }
        ++i;
    }
    if (!mot.isEmpty()) {
        int suivant = static_cast<int>(Formule.size());
        QString morceau;
        if (IsFonction(mot) &&
            ExecuteFonction(mot.trimmed(), Formule, suivant, morceau, static_cast<int>(Formule.size()))) {
            fonctionExecutee = true;
            AjouteJvsCtrlFormules(Value, morceau);
        } else
            AjouteJvsCtrlFormules(Value, mot);
    }
    --FProfondeur;
    return fonctionExecutee;
}

bool TDVS_CtrlFormules::ExecuteFonction(const QString& Name, const QString& Formule, int& NextPos, QString& Value,
                                        int Pos)
{
    NextPos = Pos;
    switch (IdFonction(Name)) {
    case IdET:
    case IdAND:
        NextPos = FonctionET(Formule, Pos, Value);
        return true;
    case IdSI:
    case IdIF:
        NextPos = FonctionSI(Formule, Pos, Value);
        return true;
    case IdOU:
    case IdOR:
        NextPos = FonctionOU(Formule, Pos, Value);
        return true;
    case IdNOT:
        NextPos = FonctionNOT(Formule, Pos, Value);
        return true;
    case IdV:
        NextPos = FonctionV(Formule, Pos, Value);
        return true;
    case IdVRAI:
    case IdTRUE:
        NextPos = FonctionVrai(Formule, Pos, Value);
        return true;
    case IdFAUX:
    case IdFALSE:
        NextPos = FonctionFaux(Formule, Pos, Value);
        return true;
    default:
        return false;
    }
}

int TDVS_CtrlFormules::JointArguments(const QString& Formule, int Pos, const QString& joint, QString& Value)
{
    QString arguments;
    const int suivant = LitArguments(Formule, Pos, arguments);
    TStringList pieces;
    Decoupe(arguments, u';', pieces);
    Value.clear();
    for (int i = 0; i < pieces.Count(); ++i) {
        QString piece;
        TraitementFormuleJvs(pieces[i], piece);
        Value += i == 0 ? piece : joint + piece;
    }
    if (!Value.isEmpty())
        Value = u'(' + Value + u')';
    return suivant;
}

int TDVS_CtrlFormules::FonctionET(const QString& Formule, int Pos, QString& Value)
{
    return JointArguments(Formule, Pos, QStringLiteral(" && "), Value);
}

int TDVS_CtrlFormules::FonctionOU(const QString& Formule, int Pos, QString& Value)
{
    return JointArguments(Formule, Pos, QStringLiteral(" || "), Value);
}

int TDVS_CtrlFormules::FonctionSI(const QString& Formule, int Pos, QString& Value)
{
    QString arguments;
    const int suivant = LitArguments(Formule, Pos, arguments);
    TStringList pieces;
    Decoupe(arguments, u';', pieces);
    if (pieces.Count() < 3) {
        // An empty piece left "==1" or "()" in the page script, a syntax
        // error that silenced every check of the page.
        Value = QStringLiteral("false");
        return suivant;
    }
    QString condition, alors, sinon;
    TraitementFormuleJvs(pieces[0], condition);
    TraitementFormuleJvs(pieces[1], alors);
    TraitementFormuleJvs(pieces[2], sinon);
    const QString test = Format(QStringLiteral("%s ? %s : %s"), {condition, alors, sinon});
    FResult.AddVar(QStringLiteral("ValResult"), u' ' + test, -1);
    Value = u'(' + test + u')';
    return suivant;
}

int TDVS_CtrlFormules::FonctionNOT(const QString& Formule, int Pos, QString& Value)
{
    QString arguments;
    const int suivant = LitArguments(Formule, Pos, arguments);
    QString traduit;
    TraitementFormuleJvs(arguments, traduit);
    Value = QStringLiteral("!(") + traduit + u')';
    return suivant;
}

int TDVS_CtrlFormules::FonctionV(const QString& Formule, int Pos, QString& Value)
{
    QString nombre;
    const int suivant = LitEntier(Formule, Pos, nombre);
    bool ok = false;
    const qint32 noQuestion = nombre.toInt(&ok);
    if (!ok) {
        Value.clear();
        return Pos;
    }
    const int index = FLNode ? FLNode->IndexOfNoVulQuestionRef(noQuestion, FSender) : -1;
    TObjetDV* element = index >= 0 ? FLNode->GetObjetDV(index) : nullptr;
    if (!element) {
        // A reference to a question no element carries: an empty piece
        // broke the whole page script ("==1").
        Value = QStringLiteral("undefined");
        return suivant;
    }
    Value = Format(QStringLiteral("Val%d"), {index});
    if (FVariables.IndexOf(Value) < 0)
        FVariables.Add(Value,
                       element->GetJvsfonctionConvert(
                           Format(QStringLiteral("getValeurObjetStr(\"%s\")"), {element->NameHTML()})),
                       index);
    return suivant;
}

int TDVS_CtrlFormules::FonctionVrai(const QString&, int Pos, QString& Value)
{
    Value = QStringLiteral("true");
    return Pos;
}

int TDVS_CtrlFormules::FonctionFaux(const QString&, int Pos, QString& Value)
{
    Value = QStringLiteral("false");
    return Pos;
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
