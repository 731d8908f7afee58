/*
 * Keeps one process-wide table from page name to factory, so pages are created by name, and the
 * name is passed on to the factory.
 */
#include "module/page-registry.h"

PageRegistry& PageRegistry::instance()
{
    static PageRegistry registry;
    return registry;
}

void PageRegistry::add(const QString& name, Factory factory)
{
    factories.insert(name, std::move(factory));
}

void PageRegistry::remove(const QString& name)
{
    factories.remove(name);
}

bool PageRegistry::contains(const QString& name) const
{
    return factories.contains(name);
}

AbstractWidget* PageRegistry::create(const QString& name) const
{
    const auto it = factories.constFind(name);
    // An unregistered name yields nullptr rather than a page.
    return it == factories.constEnd() ? nullptr : (*it)(name);
}
