#pragma once
// The option documents of a survey document, each under an identifier that
// no other holds (compared without case), stored as one list record whose
// items carry their class name.
#include "base/tobjectlistwithstream.h"
#include "survey/document/toptiondocgen.h"

#include <memory>

class TLNodeGen;

class TMFParametres : public TTypedListWithStream<TOptionDocGen>
{
public:
    explicit TMFParametres(TLNodeGen* AParent);
    QString ClassName() const override { return QStringLiteral("TMFParametres"); }

    // A class the registry knows is re-created and read by its own reader;
    // any other is kept as a plain option document that writes its record
    // back unchanged. An identifier already held ends the load.
    void LoadItem(TStream& Flx) override;
    void SaveItem(int Index, TStream& Flx) override;

    // Takes the item under that identifier (stored untrimmed) and answers
    // its index. A blank or taken identifier raises "Erreur : Identificateur
    // déjà utilisé"; the list is unchanged and the item stays the caller's.
    int Add(std::unique_ptr<TOptionDocGen>& Item, const QString& Identificateur);

    TOptionDocGen* GetItem(int Index) const { return Items(Index); }
    int IndexOfIdentificateur(const QString& Value) const;
    int IndexOfClassName(const QString& Value) const;
    // The first item of that class or a descendant; -1 also when no class is
    // registered under the name.
    int IndexOfClassNameIs(const QString& AClassName) const;
    TOptionDocGen* GetParIdentificateur(const QString& Identificateur) const;
    // The item under that identifier when it is of that class, null when it
    // is of another; without one, a new item of that class (null when the
    // class is not registered or the identifier is blank).
    TOptionDocGen* GetParClasseIdentificateur(const QString& NomClasse, const QString& Identificateur);
    // Adds a copy of each source item of a registered class whose identifier
    // is free here; the items already held stay as they are.
    void Assign(const TMFParametres& Source);

    TLNodeGen* Parent() const { return FParent; }

private:
    TLNodeGen* FParent = nullptr;
};
