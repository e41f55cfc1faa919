/*
 * Finds items in a tokenizer's flat list by type, name, text or parameter, and builds block
 * operations on those searches. The simple searches walk the list and return an index or -1, so a
 * caller can continue from the result plus one. The block searches first locate a start tag, then
 * rely on ChercheBlocTag to pair it with its closing item by counting depth. RenommeTextes and the
 * copying functions are the ones that change a parser; the others only read it.
 */
#include "base/tagsearches.h"

#include "base/t_tagparser.h"
#include "platform/tstringlist.h"
#include "base/textfunctions.h"

namespace {

// The one place where `exact` is interpreted for names and parameter values. Both forms ignore
// case: "div" equals "DIV" when exact, and is found in "MYDIV" when not.
bool Matches(const QString& itemText, const QString& searched, bool exact)
{
    return exact ? SameText(itemText, searched) : itemText.contains(searched, Qt::CaseInsensitive);
}

// For an empty list this gives -1, so a loop from a start of 0 or more up to it does not run.
int LastOf(const T_TagParser& parser, int fin)
{
    return (fin < 0 || fin > parser.Count() - 1) ? parser.Count() - 1 : fin;
}

} // namespace

std::unique_ptr<TStringList> ListeBalisesBloc()
{
    auto list = std::make_unique<TStringList>();
    for (const char* name : {"DIV", "SPAN", "TABLE", "TR", "TD"})
        list->Add(QString::fromLatin1(name));
    return list;
}

int ChercheTypeTag(TTypeTag kind, const T_TagParser& parser, int start)
{
    if (start < 0)
        return -1;
    // A start past the last item runs no turn and gives -1, which lets callers pass the previous
    // result plus one without a check.
    for (int i = start; i < parser.Count(); ++i)
        if (parser.GetTag(i)->TypeTag() == kind)
            return i;
    return -1;
}

int ChercheTypeTagArriere(TTypeTag kind, const T_TagParser& parser, int start)
{
    // A negative start runs no turn, but one past the last item makes GetTag raise, as nothing
    // here lowers it.
    for (int i = start; i >= 0; --i)
        if (parser.GetTag(i)->TypeTag() == kind)
            return i;
    return -1;
}

int ChercheNomTag(const QString& name, const T_TagParser& parser, int start, int fin, bool exact)
{
    if (start < 0)
        return -1;
    const int last = LastOf(parser, fin);
    // The item type is not looked at, so text items are compared too; ChercheTypeNomTag is the
    // search that restricts the type.
    for (int i = start; i <= last; ++i)
        if (Matches(parser.GetTag(i)->Name(), name, exact))
            return i;
    return -1;
}

int ChercheTypeNomTag(TTypeTag kind, const QString& name, const T_TagParser& parser, int start, int fin,
                      bool exact)
{
    if (start < 0)
        return -1;
    const int last = LastOf(parser, fin);
    for (int i = start; i <= last; ++i) {
        const TTag* tag = parser.GetTag(i);
        // Both tests must hold on the same item. Asking for ttTag keeps out a text run that merely
        // reads like the tag name.
        if (tag->TypeTag() == kind && Matches(tag->Name(), name, exact))
            return i;
    }
    return -1;
}

int ChercheNomTagArriere(const QString& name, const T_TagParser& parser, int start)
{
    for (int i = start; i >= 0; --i)
        if (SameText(parser.GetTag(i)->Name(), name))
            return i;
    return -1;
}

int ChercheIMG(const T_TagParser& parser, int start)
{
    return ChercheNomTag(QStringLiteral("IMG"), parser, start, -1, true);
}

int ChercheMAP(const T_TagParser& parser, int start)
{
    return ChercheNomTag(QStringLiteral("MAP"), parser, start, -1, true);
}

int ChercheFinMAP(const T_TagParser& parser, int start)
{
    // A closing tag keeps its slash in Name, so it is searched as a name of its own and never
    // found by ChercheMAP.
    return ChercheNomTag(QStringLiteral("/MAP"), parser, start, -1, true);
}

int ChercheAREA(const T_TagParser& parser, int start)
{
    return ChercheNomTag(QStringLiteral("AREA"), parser, start, -1, true);
}

int ChercheTexte(const T_TagParser& parser, const QString& texte, int start, bool exact)
{
    // `exact` changes two things at once: the whole text must match instead of a part, and case
    // stops counting. "Total" is found in "Total HT" only without exact, and equals "TOTAL" only
    // with it.
    if (exact)
        return ChercheTexteExact(parser, texte, start);
    if (start < 0)
        return -1;
    for (int i = start; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText && tag->Name().contains(texte, Qt::CaseSensitive))
            return i;
    }
    return -1;
}

int ChercheTexteExact(const T_TagParser& parser, const QString& texte, int start)
{
    if (start < 0)
        return -1;
    for (int i = start; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText && SameText(tag->Name(), texte))
            return i;
    }
    return -1;
}

int ChercheTexteOuParam(const T_TagParser& parser, const QString& texte, int start, int fin, bool exact,
                        int& paramIndex)
{
    // Set before the first return, so a caller reads -1 both when nothing is found and when the
    // item itself matched rather than one of its parameters.
    paramIndex = -1;
    if (fin < start)
        return -1;
    // Neither bound is brought into range; an index outside the list that is reached before a
    // match makes GetTag raise.
    for (int i = start; i <= fin; ++i) {
        const TTag* tag = parser.GetTag(i);
        if (exact ? (tag->TypeTag() == TTypeTag::ttText && SameText(tag->Name(), texte))
                  : tag->Name().contains(texte, Qt::CaseSensitive))
            return i;
        if (tag->TypeTag() != TTypeTag::ttTag)
            continue;
        // Parameters are tried in order, so the lowest matching index is reported when several
        // values match.
        for (int p = 0; p < tag->ParamsCount(); ++p) {
            const QString v = tag->GetValeurParam(p);
            if (exact ? SameText(v, texte) : v.contains(texte, Qt::CaseSensitive)) {
                paramIndex = p;
                return i;
            }
        }
    }
    return -1;
}

int ChercheTagParam(const QString& tagName, const QString& paramName, const QString& valeur,
                    const T_TagParser& parser, int start, bool exact)
{
    if (start < 0)
        return -1;
    for (int i = start; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        // The tag name must match whole even when `exact` is false; the switch applies to the
        // parameter value alone.
        if (!SameText(tag->Name(), tagName))
            continue;
        const int p = tag->IndexOf(paramName);
        // A tag without the parameter, or with another value, does not end the search: the next
        // tag of that name is tried.
        if (p >= 0 && Matches(tag->GetValeurParam(p), valeur, exact))
            return i;
    }
    return -1;
}

int ChercheParamValeur(const QString& paramName, const QString& valeur, const T_TagParser& parser, int start,
                       bool exact)
{
    if (start < 0)
        return -1;
    for (int i = start; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        // Text items and other kinds are passed over before their parameters are asked for.
        if (tag->TypeTag() != TTypeTag::ttTag)
            continue;
        const int p = tag->IndexOf(paramName);
        if (p >= 0 && Matches(tag->GetValeurParam(p), valeur, exact))
            return i;
    }
    return -1;
}

// For DIV, DIV, /DIV, /DIV at 0 to 3, starting at 0: item 1 raises the depth to 1, item 2 brings
// it back to 0, and item 3, met at depth 0, becomes `finBloc`. `fin` bounds the closing item as
// well as the start tag. When no closing item is found the result is false, yet `debut` still
// holds the start tag, so the return value must be tested first.
bool ChercheBlocTag(const QString& name, const T_TagParser& parser, int& debut, int& finBloc, int start,
                    int fin)
{
    finBloc = -1;
    debut = ChercheTypeNomTag(TTypeTag::ttTag, name, parser, start, fin, true);
    if (debut < 0)
        return false;
    const QString closing = QLatin1Char('/') + name;
    const int last = LastOf(parser, fin);
    int depth = 0;
    for (int i = debut + 1; i <= last; ++i) {
        const QString& n = parser.GetTag(i)->Name();
        if (SameText(n, name)) {
            ++depth;
        } else if (SameText(n, closing)) {
            // Depth 0 means that the inner elements opened since `debut` are closed, so this
            // closing item belongs to `debut` itself.
            if (depth == 0) {
                finBloc = i;
                return true;
            }
            --depth;
        }
    }
    return false;
}

bool ChercheBlocSuivant(const T_TagParser& parser, int& debut, int& finBloc, int start, int fin)
{
    finBloc = -1;
    // This search has no end bound; if it lands past `fin`, the loop below does not run and the
    // result is false.
    debut = ChercheTypeTag(TTypeTag::ttTag, parser, start);
    if (debut < 0)
        return false;
    const auto blocs = ListeBalisesBloc();
    const int last = LastOf(parser, fin);
    for (int i = debut; i <= last; ++i) {
        const QString name = parser.GetTag(i)->Name();
        // The first block name met decides the result: if that element has no closing item within
        // `fin`, no later block is tried.
        if (blocs->IndexOf(name) >= 0)
            return ChercheBlocTag(name, parser, debut, finBloc, i, fin);
    }
    return false;
}

bool ChercheBlocPrecedent(const T_TagParser& parser, int& debut, int& finBloc, int start, int borne)
{
    finBloc = -1;
    debut = ChercheTypeTagArriere(TTypeTag::ttTag, parser, start);
    if (debut < 0)
        return false;
    // An unusable lower bound becomes the start of the list, so the walk back goes as far as item
    // 0.
    if (borne < 0 || borne > parser.Count() - 1)
        borne = 0;
    const auto blocs = ListeBalisesBloc();
    for (int i = debut; i >= borne; --i) {
        const QString name = parser.GetTag(i)->Name();
        // The end is left open because the closing item may lie after `start`. With DIV, P, a text
        // and /DIV at 0 to 3 and a start of 2, the walk passes P, stops at DIV, and the block is 0
        // to 3.
        if (blocs->IndexOf(name) >= 0)
            return ChercheBlocTag(name, parser, debut, finBloc, i, -1);
    }
    return false;
}

void RenommeTextes(T_TagParser& parser, const QString& texte, const QString& nouveau, int start, bool exact)
{
    if (start < 0)
        return;
    // Searching resumes after the renamed item, so a new text that contains the old one, such as
    // "a" changed to "aa", is not found again and the loop ends.
    for (int i = ChercheTexte(parser, texte, start, exact); i >= 0;
         i = ChercheTexte(parser, texte, i + 1, exact))
        parser.GetTag(i)->SetName(nouveau);
}

bool CopieTagsDe(int first, int last, int position, const T_TagParser& source, T_TagParser& dest)
{
    if (last < first)
        return false;
    // Copies are made before any insertion, so that a destination position
    // inside or before the block (same parser) still copies the block as it was.
    std::vector<std::unique_ptr<TTag>> copies;
    for (int k = first; k <= last; ++k) {
        auto copy = std::make_unique<TTag>();
        // GetTag raises on a bad index while `dest` is still untouched, so a wrong range inserts
        // nothing.
        copy->Assign(*source.GetTag(k));
        copies.push_back(std::move(copy));
    }
    // Inserting at one fixed position pushes earlier insertions to the right, hence the reverse
    // walk: for A, B the copy of B goes in first, then A before it, giving A, B.
    for (auto it = copies.rbegin(); it != copies.rend(); ++it)
        dest.Insert(position, std::move(*it));
    return !copies.empty();
}

bool DupliqueTags(int first, int last, int position, T_TagParser& parser)
{
    // `position` is an index in the list as it stands before the copies go in.
    return CopieTagsDe(first, last, position, parser, parser);
}
