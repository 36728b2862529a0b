/*
 * Defines `TestEventListener` as `int` for every file that includes this header.
 */
#pragma once

#define TestEventListener int
