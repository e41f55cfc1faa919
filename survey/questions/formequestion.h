#pragma once
// What every question element of this library does the same way: which
// copies carry the class's own fields, the type line of the descriptions,
// integer attributes of the XML import, the translation sets handed to the
// document, the list of attached files, and the reading of fields appended
// to the element record while bytes remain.
#include "survey/model/typesobjetdv.h"

#include <QString>

class IDocumentDV;
class TCstmObjetDV;
class TObjetDV;
class TLFieldMPS;
class TLObjLangue;
class TObjLangue;
class TStream;
class TStringList;
class TTag;

// A copy takes the class's own fields unless it asks for exactly the notes
// or exactly the tags.
bool CopieChampsQuestion(TSetTypeCopie TypeCopie);

// " Q%d - Type : %s": the classic question number and the kind name.
QString LigneTypeQuestion(const TCstmObjetDV& Element, const QString& Genre);

// True and the value when the tag's attribute is an integer text.
bool AttributEntierQuestion(const TTag& Tag, const QString& Nom, qint32& Valeur);

// Appends the file unless the list holds it already (compared without case);
// blank names are left out.
void AjouteFichierQuestion(TStringList& TSL, const QString& Fichier);

// A question's HTML model and what it needs. With `AllFiles`, the files the
// model refers to as well, and the document keeps the model's scripts and
// style sheets with its working lists (they are linked in the page head);
// otherwise the model alone, when it exists.
void AjouteFichiersModeleQuestion(const QString& Modele, const IDocumentDV* Document, bool AllFiles,
                                  bool IsRecupFichierInterne, TStringList& TSL);

// A file a model or a map names goes into `Dossier` (over an older copy)
// while the pages are generated; a missing file, a blank folder, or a file
// that is already the one in that folder leaves things as they are. Raises
// EFichierNonGenere, naming the file, when it is not copied.
void CopieFichierDansDossier(const QString& Source, const QString& Dossier);

// The referenced element's place in the document's list, also kept in
// `Idx`; -1 without an element.
qint32 IndexReference(const TObjetDV* Ref, qint32& Idx);

// Aligns the set with the document's languages (with the field's current
// text) and appends it to the list; without a document only appends it.
void AjouteTraductionQuestion(TLObjLangue& Liste, IDocumentDV* Document, TObjLangue& Set,
                              const QString& Texte);

// The data fields a text names ("[@NAME]" tokens), in order, each with an
// empty value; `Ident` marks them as identification fields.
void AjouteChampsDuTexte(const QString& Champs, TLFieldMPS& ToFields, bool Ident = false);

// Readers of the fields a question appends to its element record: each one
// reads only while the record has bytes left and otherwise keeps the value.
class TLecteurChampsQuestion
{
public:
    explicit TLecteurChampsQuestion(TStream& Flx) : FFlx(Flx) {}
    bool Reste() const;
    void Bool(bool& v);
    void Int32(qint32& v);
    // An enumeration stored as one byte; bytes beyond `Max` keep the value.
    template <class E> void Octet(E& v, E Max)
    {
        quint8 b = 0;
        if (LitOctet(b) && b <= static_cast<quint8>(Max))
            v = static_cast<E>(b);
    }
    // An enumeration stored as an int32 (only its low byte counts).
    template <class E> void EnumInt32(E& v, E Max)
    {
        qint32 n = 0;
        if (!Reste())
            return;
        Int32(n);
        const auto b = static_cast<quint8>(n & 0xFF);
        if (b <= static_cast<quint8>(Max))
            v = static_cast<E>(b);
    }
    void Ansi(QString& v);
    void Utf8(QString& v);
    void Unicode(QString& v);
    void Wide(QString& v);
    TStream& Flux() { return FFlx; }

private:
    bool LitOctet(quint8& b);
    TStream& FFlx;
};
