/*
 * Holds the shared element family and the list of registered names, both built on first use, so
 * registration can run at any point of start-up.
 */
#include "survey/model/classesobjetsdv.h"

TClassesObjetsDV& ClassesObjetsDV()
{
    static TClassesObjetsDV famille;
    return famille;
}

std::unique_ptr<TObjetDV> TClassesObjetsDV::Create(const QString& name, TObject* AOwner,
                                                   const QString& Fld) const
{
    return CreateFrom(FactoryOf(name), AOwner, Fld);
}

std::unique_ptr<TObjetDV> TClassesObjetsDV::CreateFrom(Factory make, TObject* AOwner, const QString& Fld)
{
    if (!make)
        return nullptr;
    std::unique_ptr<TCstmObjetDV> element = make(AOwner, Fld);
    if (auto* objet = dynamic_cast<TObjetDV*>(element.get())) {
        // Ownership moves to the narrower pointer only once the cast has succeeded; otherwise the
        // element is destroyed here.
        element.release();
        return std::unique_ptr<TObjetDV>(objet);
    }
    return nullptr;
}

QStringList& ClassesObjetsDVEnregistrees()
{
    static QStringList classes;
    return classes;
}
