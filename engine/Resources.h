#pragma once
// Resources and templates as a game calls them: the resource folders, the JSON templates that
// describe trees of objects, and the registry through which a template names component types.
// It belongs to the engine's core library (quorvane_engine_core). The whole engine's list is Engine.h.
//
//   resources/Resources.h       resources::setRoots, resolve, loadText, loadBytes, exists - the resource
//                               folders, and a resource path's file and contents
//   resources/Template.h        Template, instantiate - a template loaded once, and a new tree of objects
//                               made from it
//   resources/ComponentRegistry.hComponentRegistry, TypeBuilder - every component type a template may name,
//                                with its fields and message handlers
//   resources/FieldCodec.h      FieldCodec, FieldReader, TemplateRef - how a configured field reads from a
//                               template (a game type with a field of its own writes one)
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldCodec.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
