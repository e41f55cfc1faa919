/*
 * Turns the text lines that describe a questionnaire's items into TStx objects and hands them to
 * their owner. AnalyserLignes takes lines from the head of the list, picks a class by the first
 * character, lets the new object load itself from the same list, then attaches it to the current
 * question. Background image, quotas and rotations go to the owner itself instead of a question.
 * The two creation functions give null for a letter or name they do not know.
 */
#include "platform/strtoint.h"
#include "questionnaire/stxlecteur.h"

#include "base/numberfunctions.h"
#include "platform/exception.h"
#include "platform/strtoint.h"
#include "platform/tstringlist.h"
#include "questionnaire/stxligne.h"
#include "questionnaire/tstxaffcond.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxcorrige.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxexe.h"
#include "questionnaire/tstxformule.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxowner.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestion.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tstxrepcond.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tstxtexte.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tstxvideo.h"

#include <functional>
#include <QHash>

namespace StxLecteur {

namespace {

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool EstChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool QueDesChiffres(const QString& texte)
{
    // The empty text is refused explicitly, since all_of is true on an empty range.
    return !texte.isEmpty() && std::all_of(texte.begin(), texte.end(), EstChiffre);
}

} // namespace

// Upper-case letters only. E, F and digits have no case here because AnalyserLignes handles such
// lines before it asks for a letter. On null the caller must remove the line itself, as no object
// will load it.
std::unique_ptr<TStx> CreerStxParLettre(QChar lettre)
{
    switch (lettre.unicode()) {
    case u'A':
        return std::make_unique<TStxExe>(0);
    case u'B':
        return std::make_unique<TStxBitmap>(0);
    case u'C':
        return std::make_unique<TStxCorrige>(0);
    case u'D':
        return std::make_unique<TStxDate>(0);
    case u'G':
        return std::make_unique<TStxCalcule>(0);
    case u'H':
        return std::make_unique<TStxHeure>(0);
    case u'J':
        return std::make_unique<TStxTransition>(0);
    case u'N':
        return std::make_unique<TStxQuanti>(0);
    case u'P':
        return std::make_unique<TStxAffCond>(0);
    case u'Q':
        return std::make_unique<TStxQuestion>(0);
    case u'R':
        return std::make_unique<TStxConditionnel>(0);
    case u'S':
        return std::make_unique<TStxFormule>(0);
    case u'T':
        return std::make_unique<TStxQTexte>(0);
    case u'U':
        return std::make_unique<TStxQuali>(0);
    case u'V':
        return std::make_unique<TStxVideo>(0);
    case u'W':
        return std::make_unique<TStxSon>(0);
    case u'X':
        return std::make_unique<TStxSSQuest>(0);
    default:
        return nullptr;
    }
}

// The name must match exactly, case included. Unlike the letters, names also reach TStx,
// TStxTexte, TStxRepCond, TStxGroupe, TStxQuota and TStxQuestionP. The table is built once and
// holds makers, so each call gives a new object; an unknown name yields an empty function and so
// null.
std::unique_ptr<TStx> CreerStxParNom(const QString& nom)
{
    static const QHash<QString, std::function<std::unique_ptr<TStx>()>> classes = {
        {QStringLiteral("TStx"), [] { return std::make_unique<TStx>(0); }},
        {QStringLiteral("TStxBitmap"), [] { return std::make_unique<TStxBitmap>(0); }},
        {QStringLiteral("TStxVideo"), [] { return std::make_unique<TStxVideo>(0); }},
        {QStringLiteral("TStxSon"), [] { return std::make_unique<TStxSon>(0); }},
        {QStringLiteral("TStxTexte"), [] { return std::make_unique<TStxTexte>(0); }},
        {QStringLiteral("TStxQuestion"), [] { return std::make_unique<TStxQuestion>(0); }},
        {QStringLiteral("TStxExe"), [] { return std::make_unique<TStxExe>(0); }},
        {QStringLiteral("TStxFormule"), [] { return std::make_unique<TStxFormule>(0); }},
        {QStringLiteral("TStxCorrige"), [] { return std::make_unique<TStxCorrige>(0); }},
        {QStringLiteral("TStxConditionnel"), [] { return std::make_unique<TStxConditionnel>(0); }},
        {QStringLiteral("TStxAffCond"), [] { return std::make_unique<TStxAffCond>(0); }},
        {QStringLiteral("TStxRepCond"), [] { return std::make_unique<TStxRepCond>(0); }},
        {QStringLiteral("TStxCalcule"), [] { return std::make_unique<TStxCalcule>(0); }},
        {QStringLiteral("TStxSSQuest"), [] { return std::make_unique<TStxSSQuest>(0); }},
        {QStringLiteral("TStxTransition"), [] { return std::make_unique<TStxTransition>(0); }},
        {QStringLiteral("TStxGroupe"), [] { return std::make_unique<TStxGroupe>(0); }},
        {QStringLiteral("TStxQuota"), [] { return std::make_unique<TStxQuota>(0); }},
        {QStringLiteral("TStxQuestionP"), [] { return std::make_unique<TStxQuestionP>(0); }},
        {QStringLiteral("TStxQuali"), [] { return std::make_unique<TStxQuali>(0); }},
        {QStringLiteral("TStxQuanti"), [] { return std::make_unique<TStxQuanti>(0); }},
        {QStringLiteral("TStxQTexte"), [] { return std::make_unique<TStxQTexte>(0); }},
        {QStringLiteral("TStxHeure"), [] { return std::make_unique<TStxHeure>(0); }},
        {QStringLiteral("TStxDate"), [] { return std::make_unique<TStxDate>(0); }},
    };
    const auto creer = classes.value(nom);
    return creer ? creer() : nullptr;
}

// Empties the list it is given. Each pass must take at least one line, by Delete or through the
// object's Charger, which finds its own line still at the head; a new branch that took none would
// loop for ever.
void AnalyserLignes(TStringList& lignes, TStxOwner& owner)
{
    // The question items attach to: the one of the last question line read.
    int courant = 1;
    // True until a non-empty line reaches the analysis below. A line kept by the end of the loop
    // does not clear it: with "", "abc", "", "def", both "abc" and "def" are kept and neither is
    // analysed.
    bool premier = true;
    while (lignes.Count() > 0) {
        // A copy, so the text stays usable after the line is deleted from the list.
        const QString ligne = lignes.Strings(0);
        std::unique_ptr<TStx> item;
        if (ligne.isEmpty()) {
            lignes.Delete(0);
        } else {
            premier = false;
            const QChar c = ligne.at(0);
            // Tested before the letters: "I" is no digit, so the line would otherwise be taken for
            // an item line and dropped.
            if (ligne.startsWith(u"IMF")) {
                lignes.Delete(0);
                owner.SetImageFond(ligne.mid(3));
            } else if (c == u'E' || c == u'F') {
                // Questionnaire-wide lines count only at the top of the text
                // (before any item of a question other than the first).
                if (courant == 1 && ligne.contains(u"F;")) {
                    auto quota = std::make_unique<TStxQuota>(-1);
                    quota->Charger(lignes);
                    owner.AjouterQuotaDyn(std::move(quota));
                } else if (courant == 1 && ligne.contains(u"E;")) {
                    auto groupe = std::make_unique<TStxGroupe>(0);
                    // The owner receives the group only once it has loaded, so a failed load
                    // leaves the rotations untouched.
                    try {
                        groupe->Charger(lignes);
                        owner.AjouterRotation(std::move(groupe));
                    } catch (const EConvertError&) {
                        // A group whose questions are not numbers is dropped
                        // (its line is consumed); the next lines still count.
                    }
                } else {
                    lignes.Delete(0);
                }
            } else if (!EstChiffre(c)) {
                // The question number runs from the second character; the
                // last character never belongs to it.
                qsizetype fin = 1;
                // For "R12;" the scan stops at the ";" with fin at 3, and the two characters from
                // position 1 give 12.
                while (fin < ligne.size() - 1 && EstChiffre(ligne.at(fin)))
                    ++fin;
                qint32 numero = 0;
                if (ligne.size() < 2 || !EstChiffre(ligne.at(1)) ||
                    !TryStrToInt(ligne.mid(1, fin - 1), numero)) {
                    // No readable number ("B5", or digits beyond an int32):
                    // the line is dropped, the reading goes on.
                    lignes.Delete(0);
                } else {
                    // Set before the class is known: a line with an unknown letter is dropped but
                    // still moves the current question, so quota and rotation lines after "Z7;" no
                    // longer count.
                    courant = numero;
                    item = CreerStxParLettre(c);
                    if (item)
                        item->Charger(lignes);
                    else
                        lignes.Delete(0);
                }
            } else if (ligne.contains(u';')) {
                // A text item: "12;..." or "12.3;..." for answer 3.
                const QString numero = StxLigne::AvantPremier(StxLigne::AvantPremier(ligne, u';'), u'.');
                // "12.3;..." is cut to "12.3", then to "12". A number with other characters in it,
                // such as "12x", gives 0: the item is still loaded, which uses up its line, but it
                // is attached to no question.
                courant = QueDesChiffres(numero) ? StxLigne::EntierOuDefaut(numero, 0) : 0;
                item = std::make_unique<TStxTexte>(0);
                item->Charger(lignes);
            } else {
                lignes.Delete(0);
            }
        }
        // Checked after loading, so an item for a question outside 1..NbQuestionsStx has used its
        // lines and is then destroyed at the end of the pass.
        if (item && courant >= 1 && courant <= owner.NbQuestionsStx())
            owner.AttacherStx(courant, std::move(item));
        // After leading empty lines, the next line is kept as it is.
        if (premier && lignes.Count() > 0)
            owner.GarderLigne(StxLigne::Prendre(lignes));
    }
}

} // namespace StxLecteur
