#!/usr/bin/env bash
# Tries the Debian package as a new user of a minimal Debian 12 system would, as piuparts does:
# installs it with apt (without recommendations, so without the Noto fonts) into a root made by
# debootstrap, prints a month's payslip with the installed program, checks that the texts of
# the form and the dialogs need no font beyond the package's dependencies, then removes the
# package with everything it pulled in and compares the root's files with those before.
# Runs as root. The root and the downloaded packages are kept under build/clean-root, so only
# the first run downloads; the root is never changed by a run (an overlay takes the writes).
# Usage: clean_root_check.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
cache=${ZEV_CLEAN_ROOT_CACHE:-$source_dir/build/clean-root}
[ "$(id -u)" -eq 0 ] || { echo "the clean-root check needs root"; exit 1; }

# The mirror this machine's apt uses.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
  head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}

# Runs a script in a mount namespace of its own, so that nothing it mounts outlives it; the
# script's mount_system gives a root the kernel's file systems.
in_namespace() {
  local script=$1
  shift
  unshare -m --propagation private bash -euc '
    mount_system() {
      mount -t proc proc "$1/proc"; mount --rbind /dev "$1/dev"; mount -t tmpfs tmpfs "$1/run"
    }
    '"$script" in_namespace "$@" </dev/null
}

# The cached root: debootstrap's minimal variant with the machine's package sources, brought up
# to date when a day old.
if [ ! -d "$cache/root" ]; then
  mkdir -p "$cache"
  rm -rf "$cache/root.new"
  echo "debootstrap of a minimal bookworm root from $mirror (cached in $cache)"
  debootstrap --variant=minbase bookworm "$cache/root.new" "$mirror" \
    >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; exit 1; }
  rm -f "$cache/root.new/etc/apt/sources.list"
  cp /etc/apt/sources.list.d/debian.sources "$cache/root.new/etc/apt/sources.list.d/" 2>/dev/null ||
    echo "deb $mirror bookworm main" >"$cache/root.new/etc/apt/sources.list"
  rm -rf "$cache/root.new/var/lib/apt/lists"/* "$cache/root.new/var/cache/apt/archives"/*.deb
  touch -d '2 days ago' "$cache/root.new/var/lib/apt/lists"
  mv "$cache/root.new" "$cache/root"
fi
mkdir -p "$cache/archives/partial"
if [ -z "$(find "$cache/root/var/lib/apt/lists" -maxdepth 0 -mmin -1440)" ]; then
  in_namespace 'mount_system "$1"
    chroot "$1" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive chroot "$1" apt-get upgrade -y -qq >"$1/../upgrade.log" 2>&1
    chroot "$1" apt-get clean
    touch "$1/var/lib/apt/lists"' "$cache/root"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/upper" "$work/overlay" "$work/root" "$work/out"
cp "$deb" "$work/out/zeveruv.deb"
# The month of the README: 24 days at 8.00 and one at 9.30 give a net pay of 2438.
{
  printf '[form]\nIDC_EMPLOYEE_NAME = علی رضایی\nIDC_EMPLOYEE_NUMBER = 0\n'
  printf 'IDC_DAILY_WAGE = 80\n'
  printf 'IDC_CHILDREN = 3\nIDC_MONTH_DAYS = 31\nIDC_HALF_DAYS = 2\nIDC_HOLIDAYS = 5\n'
  printf 'IDC_HOURS_PER_DAY = 8\nIDC_CHILD_ALLOWANCE = 50\nIDC_HOUSING_ALLOWANCE = 110\n'
  printf 'IDC_BENEFIT1_AMOUNT = 40\nIDC_BENEFIT2_AMOUNT = 20\nIDC_INSURANCE_PERCENT = 7\n'
  printf 'IDC_ADVANCE = 100\nIDC_LOAN_INSTALMENT = 50\nIDC_DEDUCTION_AMOUNT = 0\n'
  for day in $(seq 1 24); do printf 'IDC_WORKED_%d = 8.00\n' "$day"; done
  printf 'IDC_WORKED_25 = 9.30\n'
} >"$work/out/mehr.zeveruv"
# Every character of the texts the form, the dialogs and the payslip draw, as a fontconfig
# character set.
python3 - "$source_dir" >"$work/out/charset" <<'PYTHON'
import pathlib, re, sys
root = pathlib.Path(sys.argv[1])
chars = set()
for folder in ("app", "dialogs", "print", "resources"):
    for path in (root / folder).glob("*.cpp"):
        text = path.read_text(encoding="utf-8")
        for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', text):
            literal = re.sub(r"\\u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), literal)
            chars.update(c for c in literal if ord(c) > 0x7F and c.isprintable())
print(" ".join("%x" % ord(c) for c in sorted(chars)))
PYTHON
grep -qw '6cc' "$work/out/charset" || { echo "no Persian texts found in the sources"; exit 1; }

cat >"$work/out/inside.sh" <<'INSIDE'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root
# The root is thrown away after the run: dpkg need not wait for the disk.
apt=(apt-get -y -qq -o DPkg::Options::=--force-unsafe-io)
files() {
  find / -xdev \( -path /proc -o -path /dev -o -path /run -o -path /tmp -o -path /var/cache/apt \
    -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log -o -path /var/cache/debconf \
    -o -path /var/cache/ldconfig -o -path /etc/ld.so.cache \) -prune -o -print | sort
}
packages() { dpkg-query -W -f '${Package} ${Installed-Size}\n' | sort; }
echo "$(date +%s) listing" >/out/times
files >/out/files-before
echo "$(date +%s) installing" >>/out/times
packages >/out/packages-before
"${apt[@]}" install --no-install-recommends /out/zeveruv.deb >/out/install.log 2>&1 ||
  { cat /out/install.log; exit 1; }
packages >/out/packages-installed
echo "$(date +%s) printing" >>/out/times
# The payslip, printed without a display.
zeveruv --print /out/mehr.zeveruv --output /out/mehr.pdf
# The families that have every character the program draws.
fc-list ":charset=$(cat /out/charset)" family >/out/covering-fonts
fc-list : family >/out/all-fonts
echo "$(date +%s) removing" >>/out/times
"${apt[@]}" purge zeveruv >/out/purge.log 2>&1 || { cat /out/purge.log; exit 1; }
"${apt[@]}" autoremove --purge >>/out/purge.log 2>&1 || { cat /out/purge.log; exit 1; }
packages >/out/packages-after
files >/out/files-after
echo "$(date +%s) done" >>/out/times
INSIDE
start=$(date +%s)
# The overlay lies over the cached root, which itself stays untouched.
in_namespace 'mount -t overlay overlay \
    -o "lowerdir=$1,upperdir=$2/upper,workdir=$2/overlay" "$2/root"
  mount_system "$2/root"
  mkdir "$2/root/out"
  mount --bind "$2/out" "$2/root/out"
  mount --bind "$3" "$2/root/var/cache/apt/archives"
  chroot "$2/root" bash /out/inside.sh' "$cache/root" "$work" "$cache/archives" ||
  { echo "the clean-root run failed"; exit 1; }
steps=$(awk 'NR > 1 { printf "%s %d s, ", step, $1 - last } { step = $2; last = $1 }' \
  "$work/out/times")
echo "clean root: install, print and removal took $(($(date +%s) - start)) s: ${steps%, }"
out=$work/out

# What the package pulled in, without its recommendations.
comm -13 "$out/packages-before" "$out/packages-installed" >"$out/pulled"
echo "clean root: the package pulled in $(($(wc -l <"$out/pulled") - 1)) packages besides itself," \
  "$(awk '{ size += $2 } END { printf "%.0f", size / 1024 }' "$out/pulled") MiB installed"
if grep -i 'noto' "$out/all-fonts"; then
  echo "the clean root has Noto fonts, which the package only recommends"
  exit 1
fi

# The payslip holds the month's net pay and draws only with the fonts the package depends on.
pdftotext -layout "$out/mehr.pdf" - | grep -q '2438' ||
  { echo "the payslip printed in the clean root lacks the net pay 2438"; exit 1; }
pdffonts "$out/mehr.pdf" | tail -n +3 | awk '{ print $1 }' >"$out/pdf-fonts"
echo "clean root: payslip fonts: $(tr '\n' ' ' <"$out/pdf-fonts")"
[ -s "$out/pdf-fonts" ] || { echo "the payslip embeds no font"; exit 1; }
if grep -v -e 'FreeFarsi' -e 'LiberationSans' "$out/pdf-fonts"; then
  echo "the payslip draws with a font other than FreeFarsi and Liberation Sans"
  exit 1
fi
# Every character of the form's, the dialogs' and the payslip's texts is in one font the
# program names before Noto.
echo "clean root: fonts with all $(wc -w <"$out/charset") letters the program draws:" \
  "$(tr '\n' ',' <"$out/covering-fonts")"
grep -qx 'FreeFarsi' "$out/covering-fonts" ||
  { echo "FreeFarsi lacks some of the letters the program draws"; exit 1; }

# Removing the package and what it pulled in leaves the root as it was.
diff -u "$out/packages-before" "$out/packages-after" ||
  { echo "packages differ after the removal"; exit 1; }
diff -u "$out/files-before" "$out/files-after" ||
  { echo "files differ after the removal"; exit 1; }
echo "clean-root check passed"
